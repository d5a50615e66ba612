// What assistive tools see of the program's own widgets, beyond what Qt
// gives a plain widget.
#include "AccessibleFactory.h"

#include "SpinEditAccessible.h"
#include "TPaintBox.h"
#include "PictureSpeech.h"
#include "TSpinEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>

namespace {

// A frame (with the role Qt gives frames) whose flagged children are left
// out of the tree. Checked at each call, since a tool may ask for the frame
// before its children are flagged.
class TrimmedFrame : public QAccessibleWidget {
public:
    // A grouping, not a border: tools take a border for a window frame, and
    // a screen reader then looks for focus in a "window" that is never
    // active.
    explicit TrimmedFrame(QFrame* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> shown = Shown();
        return index >= 0 && index < shown.size() ? shown.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return static_cast<int>(Shown().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    QList<QAccessibleInterface*> Shown() const
    {
        QList<QAccessibleInterface*> shown;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            if (child != nullptr && !(child->object() && child->object()->property(kAccessibleHidden).toBool()))
                shown.append(child);
        }
        return shown;
    }
};

// The picture: an image whose description is the last frame's, read fresh
// whenever asked; PictureSpeech tells of changes at a listener's pace.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(TPaintBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Description)
            if (const PictureSpeech* speech = PictureSpeech::Of(object()))
                return speech->Current();
        return QAccessibleWidget::text(type);
    }
};

// Recognised by type, so a renamed class fails to compile rather than
// silently losing its interface. Qt asks for each class of the object's
// hierarchy in turn, its own interfaces first: a frame's subclasses with an
// interface of Qt's (labels, text views) keep it, and the frame's turn
// comes only for the rest.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // A plain QWidget window would be a "filler", which screen readers do not
    // take for a window: they would never see it active, nor follow the
    // focus inside it.
    if (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr && widget->property(kAccessibleWindow).toBool())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (auto* edit = qobject_cast<TSpinEdit*>(object))
        return new SpinEditAccessible(edit);
    if (auto* box = qobject_cast<TPaintBox*>(object))
        return new PictureAccessible(box);
    if (className == QLatin1String(QFrame::staticMetaObject.className()))
        if (auto* frame = qobject_cast<QFrame*>(object))
            return new TrimmedFrame(frame);
    return nullptr;
}

} // namespace

void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}
