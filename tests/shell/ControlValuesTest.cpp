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
    SetText(nullptr, u"1,5"_qs);
    Choose(nullptr, u"TC"_qs);
    SetTicked(nullptr, true);
}

TEST(ControlValuesTest, ControlsReadAsTheyShowAndTakeTheValuesWritten) {
    QLineEdit box;
    SetText(&box, u"2,5"_qs);
    EXPECT_EQ(TextOf(&box), u"2,5"_qs);

    // A list without typing: its chosen entry; a name that is no entry leaves no choice at all,
    // not the one made before.
    QComboBox list;
    list.addItems({u"TC"_qs, u"Ad"_qs});
    list.setCurrentIndex(-1);
    EXPECT_EQ(TextOf(&list), QString());
    Choose(&list, u"Ad"_qs);
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(TextOf(&list), u"Ad"_qs);
    Choose(&list, u"ad"_qs);
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(TextOf(&list), QString());

    // A list that takes typing reads as the text typed, entry or not.
    QComboBox typed;
    typed.setEditable(true);
    typed.addItems({u"Resim"_qs});
    typed.setEditText(u"Okul No"_qs);
    EXPECT_EQ(TextOf(&typed), u"Okul No"_qs);

    QCheckBox check;
    QRadioButton option;
    SetTicked(&check, true);
    SetTicked(&option, true);
    EXPECT_TRUE(IsTicked(&check));
    EXPECT_TRUE(IsTicked(&option));
    SetTicked(&check, false);
    EXPECT_FALSE(IsTicked(&check));
}
