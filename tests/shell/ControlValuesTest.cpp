#include "shell/ControlValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace ControlValues;

TEST(ControlValuesTest, AControlThatIsNotThereReadsAsNothingAndTakesNoWrite) {
    EXPECT_EQ(TextOf(static_cast<const QLineEdit*>(nullptr)), QString());
    EXPECT_EQ(TextOf(static_cast<const QComboBox*>(nullptr)), QString());
    EXPECT_FALSE(IsTicked(nullptr));
    // Writing into nothing is no crash and no effect.
    SetText(nullptr, QStringLiteral("1,5"));
    Choose(nullptr, QStringLiteral("TC"));
    SetTicked(nullptr, true);
}

TEST(ControlValuesTest, ControlsReadAsTheyShowAndTakeTheValuesWritten) {
    QLineEdit box;
    SetText(&box, QStringLiteral("2,5"));
    EXPECT_EQ(TextOf(&box), QStringLiteral("2,5"));

    // A list without typing: its chosen entry; a name that is no entry leaves no choice at all,
    // not the one made before.
    QComboBox list;
    list.addItems({QStringLiteral("TC"), QStringLiteral("Ad")});
    list.setCurrentIndex(-1);
    EXPECT_EQ(TextOf(&list), QString());
    Choose(&list, QStringLiteral("Ad"));
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(TextOf(&list), QStringLiteral("Ad"));
    Choose(&list, QStringLiteral("ad"));
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(TextOf(&list), QString());

    // A list that takes typing reads as the text typed, entry or not.
    QComboBox typed;
    typed.setEditable(true);
    typed.addItems({QStringLiteral("Resim")});
    typed.setEditText(QStringLiteral("Okul No"));
    EXPECT_EQ(TextOf(&typed), QStringLiteral("Okul No"));

    QCheckBox check;
    QRadioButton option;
    SetTicked(&check, true);
    SetTicked(&option, true);
    EXPECT_TRUE(IsTicked(&check));
    EXPECT_TRUE(IsTicked(&option));
    SetTicked(&check, false);
    EXPECT_FALSE(IsTicked(&check));
}
