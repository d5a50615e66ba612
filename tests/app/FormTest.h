#pragma once

// A fixture with the main window on a hand-set clock (`now_`), a comma as
// the locale's separator and no beep, and its controls by the form's names.

#include "Tfmain.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

class FormTest : public testing::Test {
protected:
    explicit FormTest(std::uint32_t now) : now_(now) {}

    void SetUp() override
    {
        Environment environment{[this] { return now_; }, [] { return U','; }, [] {}};
        form_ = std::make_unique<Tfmain>(environment);
        button_ = form_->findChild<QPushButton*>(QStringLiteral("Button1"));
        speed_ = form_->findChild<TSpinEdit*>(QStringLiteral("Rx1"));
        box_ = form_->findChild<TPaintBox*>(QStringLiteral("PB10"));
        timer_ = form_->findChild<QTimer*>(QStringLiteral("Timer6"));
        caption_ = form_->findChild<QLabel*>(QStringLiteral("Label1"));
        explanation_ = form_->findChild<QLabel*>(QStringLiteral("Label2"));
        time_ = form_->findChild<QLabel*>(QStringLiteral("Label3"));
        ASSERT_TRUE(button_ && speed_ && box_ && timer_ && caption_ && explanation_ && time_);
    }

    // Shown and active, as a user meets it.
    void Show()
    {
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    std::uint32_t now_;
    std::unique_ptr<Tfmain> form_;
    QPushButton* button_ = nullptr;
    TSpinEdit* speed_ = nullptr;
    TPaintBox* box_ = nullptr;
    QTimer* timer_ = nullptr;
    QLabel* caption_ = nullptr;     // the speed field's
    QLabel* explanation_ = nullptr; // under the picture
    QLabel* time_ = nullptr;
};
