// What assistive tools see of the program's own widgets, beyond what Qt
// gives a plain widget.
#include "AccessibleFactory.h"

#include "SpinEditAccessible.h"
#include "TPaintBox.h"
#include "PictureSpeech.h"
#include "TSpinEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPointer>

#include <algorithm>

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

// An entry of a menu that is switched on and off ("Ton"): a check box, so a
// screen reader tells its state either way. (Qt 6.4's AT-SPI bridge shows a
// checkable menu entry as a plain one, whose state a reader tells only while
// it is on.) Otherwise what Qt's own menu entries are: a part of the menu
// on screen, pressed by its action.
class CheckMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit CheckMenuItem(QAction* action) : action_(action) {}

    bool isValid() const override { return action_ != nullptr && Menu() != nullptr; }
    QObject* object() const override { return action_; }
    QWindow* window() const override
    {
        const QMenu* menu = Menu();
        return menu != nullptr ? menu->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Menu()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override
    {
        if (action_ == nullptr)
            return {};
        if (type == QAccessible::Name)
            return QString(action_->text()).remove(QLatin1Char('&'));
        if (type == QAccessible::Accelerator)
            return action_->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const QMenu* menu = Menu();
        if (menu == nullptr)
            return {};
        const QRect item = menu->actionGeometry(action_);
        return QRect(menu->mapToGlobal(item.topLeft()), item.size());
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QMenu* menu = Menu();
        if (action_ == nullptr || menu == nullptr) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.focused = menu->isVisible() && menu->activeAction() == action_;
        state.checkable = true;
        state.checked = action_->isChecked();
        state.disabled = !action_->isEnabled();
        state.invisible = !action_->isVisible() || !menu->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override
    {
        if (name == toggleAction() && action_ != nullptr && action_->isEnabled())
            action_->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The menu the entry is in: the one shown, if any.
    QMenu* Menu() const
    {
        if (action_ == nullptr)
            return nullptr;
        QMenu* found = nullptr;
        for (QObject* holder : action_->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(holder); menu != nullptr && (found == nullptr || menu->isVisible()))
                found = menu;
        return found;
    }

    QPointer<QAction> action_;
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
    if (auto* action = qobject_cast<QAction*>(object); action != nullptr && action->isCheckable()) {
        const QList<QObject*> holders = action->associatedObjects();
        if (std::any_of(holders.begin(), holders.end(), [](QObject* o) { return qobject_cast<QMenu*>(o); }))
            return new CheckMenuItem(action);
    }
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
