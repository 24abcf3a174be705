// The printer setup dialog as the operator meets it over the preview: the printer it offers, the
// orientation, the copies, the page range and the ways it is left.

#include "ComboItems.h"
#include "PrinterSetupFixture.h"
#include "WheelOverLists.h"

#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QStyleOptionSlider>
#include <optional>
#include <vector>

using namespace TestPrinters;

// What holds only while the dialog is up, such as being the active modal widget, is copied to
// locals inside the callback and compared once ShowDialog has returned.
TEST_F(PrinterSetupTest, IsAFixedModalDialogOfItsOwnerWithItsCaptions) {
    bool modal = false;
    QWindow* transientParent = nullptr;
    QSize size;
    Qt::WindowFlags flags;
    QStringList captions;
    ShowDialog([&](frmPrinterSetUp& d) {
        modal = QApplication::activeModalWidget() == &d;
        transientParent = d.windowHandle()->transientParent();
        size = d.size();
        flags = d.windowFlags();
        captions = {d.windowTitle(),        d.lblLabels[0]->text(),    d.lblLabels[1]->text(),
                    d.lblLabels[2]->text(), d.fraOrientation->title(), d.optOrien[0]->text(),
                    d.optOrien[1]->text(),  d.fraCopies->title(),      d.Frame1->title(),
                    d.Option1[0]->text(),   d.Option1[1]->text(),      d.Label1[0]->text(),
                    d.Label1[1]->text(),    d.cmdPrint->text(),        d.cmdQuit->text()};
        // The keyboard tests further down press Enter and Escape and expect the effects of these
        // two buttons.
        EXPECT_EQ(d.DefaultButton(), d.cmdPrint);
        EXPECT_EQ(d.CancelButton(), d.cmdQuit);
        EXPECT_TRUE(d.txtDriver->isReadOnly());
        EXPECT_TRUE(d.txtPort->isReadOnly());
        // The two pictures are only a store for the one on view:
        // OrientationShowsWhatThePrinterTakes compares imgPrinterOrien with them. isHidden asks
        // about the widget itself, so it does not depend on whether the parent is visible.
        EXPECT_TRUE(d.imgOrien[0]->isHidden());
        EXPECT_TRUE(d.imgOrien[1]->isHidden());
        EXPECT_TRUE(d.Option1[0]->isChecked());
        EXPECT_TRUE(d.Text1[0]->text().isEmpty());
        EXPECT_TRUE(d.Text1[1]->text().isEmpty());
        EXPECT_EQ(d.VScroll->minimum(), 1);
        EXPECT_EQ(d.VScroll->maximum(), 999);
        // Every control lies wholly inside the dialog or its frame.
        for (QWidget* container : {static_cast<QWidget*>(&d), static_cast<QWidget*>(d.fraOrientation),
                                   static_cast<QWidget*>(d.fraCopies), static_cast<QWidget*>(d.Frame1)}) {
            // Direct children only, because geometry() is given in the coordinates of the
            // immediate parent; a deeper control measured against this container's rectangle would
            // compare two different origins. The frames are therefore containers in their own
            // right in the list above.
            for (const QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // A child that is a window of its own, such as a popup, has its geometry in screen
                // coordinates and cannot be measured this way.
                if (!control->isWindow()) {
                    EXPECT_TRUE(container->rect().contains(control->geometry()))
                        << control->metaObject()->className();
                }
            }
        }
        Click(d.cmdQuit);
    });
    EXPECT_TRUE(modal);
    EXPECT_EQ(transientParent, m_owner->windowHandle());
    // There are 1440 twips to an inch, so at 96 dots per inch this comes to 434 by 306 pixels.
    EXPECT_EQ(size, QSize(Forms::TwipsToPixels(6510), Forms::TwipsToPixels(4590)));
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // The order here has to follow the order in which the captions were collected in the callback,
    // since the lists are compared position by position.
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Printer Setup"), QStringLiteral("Printer:"),
                           QStringLiteral("Type:"), QStringLiteral("Port:"), QStringLiteral("Yönlendirme"),
                           QStringLiteral("Dikey"), QStringLiteral("Yatay"), QStringLiteral("Kopya Sayısı"),
                           QStringLiteral("Yazdırma Aralığı"), QStringLiteral("Tümü"),
                           QStringLiteral("Sayfalar"), QStringLiteral("İlk"), QStringLiteral("Son"),
                           QStringLiteral("Yazdır"), QStringLiteral("İptal")}));
}

// The saved name wins when a printer of exactly that name, case included, is installed. Otherwise
// the printer that was current before the showing stays, which is the default one if nobody set
// another.
TEST_F(PrinterSetupTest, LoadSelectsTheSavedPrinterElseTheCurrentOne) {
    struct Case {
        const char* what;
        std::optional<QString> saved; // the "Printer" setting, none when not set
        QString currentBefore;        // set as current before the showing; empty: the default
        Printers::PrinterInfo selected;
    };
    const Case cases[] = {
        {"no setting: the default printer", std::nullopt, {}, Arsiv},
        {"no setting: the printer current from earlier", std::nullopt, Ofis.DeviceName, Ofis},
        {"saved printer after the current one", Arsiv.DeviceName, Ofis.DeviceName, Arsiv},
        {"saved printer before the current one", Ofis.DeviceName, Arsiv.DeviceName, Ofis},
        {"saved printer not installed", QStringLiteral("Kaldırılmış"), Dikey.DeviceName, Dikey},
        {"names compare with their case", QStringLiteral("ofis"), {}, Arsiv},
        {"the default name", QStringLiteral("None"), {}, Arsiv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Arsiv, the default, is installed last, so a list merely left on its first entry would
        // show Ofis and fail the cases that expect the default.
        InstallPrinters({{Ofis, false}, {Dikey, true}, {Arsiv, false}}, Arsiv.DeviceName);
        // A name saved by an earlier case would otherwise still be in the file, and the cases
        // without a setting would pass only because they happen to run first.
        QFile::remove(m_dir.filePath(QStringLiteral("settings.ini")));
        if (c.saved) {
            Setting(QStringLiteral("Printer"), *c.saved);
        }
        // This comes after InstallPrinters, which names the default printer; an empty name leaves
        // that default current.
        if (!c.currentBefore.isEmpty()) {
            ASSERT_TRUE(Printers::SetCurrent(c.currentBefore));
        }
        ShowDialog([&](frmPrinterSetUp& d) {
            EXPECT_EQ(ComboItems(d.cboPrinter),
                      (QStringList{Ofis.DeviceName, Dikey.DeviceName, Arsiv.DeviceName}));
            EXPECT_EQ(d.cboPrinter->currentText(), c.selected.DeviceName);
            EXPECT_EQ(d.txtDriver->text(), c.selected.DriverName);
            EXPECT_EQ(d.txtPort->text(), c.selected.Port);
            // The setting is kept as it was read even when it selects nothing: with "Kaldırılmış"
            // saved, the list shows Dikey while SavedPrinterName still says "Kaldırılmış". Without
            // a setting it reads "None", which is why a saved "None" acts the same as no setting.
            EXPECT_EQ(d.SavedPrinterName, c.saved.value_or(QStringLiteral("None")));
            d.Close();
        });
        // Loading alone makes the selected printer current; the dialog was left by Close, without
        // anything being printed.
        EXPECT_EQ(Printers::Current().DeviceName, c.selected.DeviceName);
    }
}

TEST_F(PrinterSetupTest, APrinterChosenInTheListIsCurrentAndSelectedAtTheNextShowing) {
    ShowDialog([&](frmPrinterSetUp& d) {
        ChoosePrinter(d, Dikey.DeviceName);
        EXPECT_EQ(d.txtDriver->text(), Dikey.DriverName);
        EXPECT_EQ(d.txtPort->text(), Dikey.Port);
        EXPECT_EQ(Printers::Current().DeviceName, Dikey.DeviceName);
        // A second choice follows the first so that the checks after the showing can tell the last
        // printer chosen from the first one and from the default.
        ChoosePrinter(d, Ofis.DeviceName);
        EXPECT_EQ(d.txtDriver->text(), Ofis.DriverName);
        Click(d.cmdPrint);
    });
    EXPECT_EQ(Result().PrinterDeviceName, Variant(Ofis.DeviceName));
    EXPECT_EQ(Printers::Current().DeviceName, Ofis.DeviceName);

    // Closed by "Yazdır": the next showing loads anew and finds the printer chosen last.
    ShowDialog([&](frmPrinterSetUp& d) {
        EXPECT_EQ(d.cboPrinter->currentText(), Ofis.DeviceName);
        EXPECT_EQ(d.txtPort->text(), Ofis.Port);
        Click(d.cmdQuit);
    });
}

// Every choice made here differs from what a freshly loaded dialog holds (Arsiv, portrait, 1 copy,
// all pages), so a value that was not carried over would show up as its default.
TEST_F(PrinterSetupTest, YazdirHandsOnAllTheChoices) {
    ShowDialog([&](frmPrinterSetUp& d) {
        ChoosePrinter(d, Ofis.DeviceName);
        ClickOption(d.optOrien[1]);
        TypeOver(d.txtCopies, QStringLiteral("3"));
        TypeOver(d.Text1[0], QStringLiteral("2"));
        // No click on "Sayfalar" is needed: typing into a page box selects it, as
        // TypingAPageNumberSelectsSayfalar checks.
        TypeOver(d.Text1[1], QStringLiteral("4"));
        Click(d.cmdPrint);
    });
    EXPECT_EQ(Loaded(), nullptr) << "Yazdır discards the dialog";
    const Module1::PrintSettings& r = Result();
    EXPECT_FALSE(r.PrintCancelled);
    EXPECT_EQ(r.PrinterDriverName, Ofis.DriverName);
    EXPECT_EQ(r.PrinterDeviceName, Variant(Ofis.DeviceName));
    EXPECT_EQ(r.PrinterPort, Variant(Ofis.Port));
    // The orientation handed on is the option's index plus one, held as a 16-bit number: option 0
    // gives 1 for portrait, option 1 gives 2 for landscape.
    EXPECT_EQ(r.PrintOrientation, Variant(std::int16_t{2}));
    EXPECT_EQ(r.PrintFromPage, 2);
    EXPECT_EQ(r.PrintToPage, 4);
    EXPECT_EQ(r.PrintCopies, 3);
    // The kind of value held is checked apart from the value itself: a number for the orientation,
    // text for the port.
    EXPECT_TRUE(r.PrintOrientation.isNumber());
    EXPECT_TRUE(r.PrinterPort.isText());
}

TEST_F(PrinterSetupTest, TypedPrinterNameIsHandedOnWithTheCurrentPrintersDriverAndPort) {
    ShowDialog([&](frmPrinterSetUp& d) {
        ChoosePrinter(d, Ofis.DeviceName);
        d.cboPrinter->setFocus();
        // The whole name is selected first, so the typed keys replace it instead of being added to
        // it.
        d.cboPrinter->lineEdit()->selectAll();
        QTest::keyClicks(d.cboPrinter, QStringLiteral("Baska Yazici"));
        EXPECT_EQ(d.txtDriver->text(), Ofis.DriverName) << "typing chooses no printer";
        Click(d.cmdPrint);
    });
    EXPECT_FALSE(Result().PrintCancelled);
    // Only the device name comes from the text in the box. Driver and port still belong to Ofis,
    // the last printer really chosen, and Ofis also stays the current printer.
    EXPECT_EQ(Result().PrinterDeviceName, Variant(QStringLiteral("Baska Yazici")));
    EXPECT_EQ(Result().PrinterDriverName, Ofis.DriverName);
    EXPECT_EQ(Result().PrinterPort, Variant(Ofis.Port));
    EXPECT_EQ(Printers::Current().DeviceName, Ofis.DeviceName);
}

// A click on an orientation is a request to the current printer, and the options then show what
// the printer has accepted. On Dikey a click on landscape therefore ends with portrait selected,
// and 1 is handed on.
TEST_F(PrinterSetupTest, OrientationShowsWhatThePrinterTakes) {
    struct Case {
        const char* what;
        Printers::PrinterInfo printer;
        QList<int> clicked; // option indexes clicked in turn
        int shown;          // the option selected afterwards
    };
    const Case cases[] = {
        {"landscape", Ofis, {1}, 1},
        {"landscape and back", Ofis, {1, 0}, 0},
        {"landscape refused", Dikey, {1}, 0},
        {"portrait", Arsiv, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves Ofis in landscape and the second starts on the same printer. That
        // does no harm, because "Yazdır" discards the dialog and the next load applies the preset
        // orientation again.
        ASSERT_TRUE(Printers::SetCurrent(c.printer.DeviceName));
        ShowDialog([&](frmPrinterSetUp& d) {
            for (int index : c.clicked) {
                ClickOption(d.optOrien[static_cast<std::size_t>(index)]);
            }
            const auto shown = static_cast<std::size_t>(c.shown);
            EXPECT_TRUE(d.optOrien[shown]->isChecked());
            EXPECT_EQ(Picture(d.imgPrinterOrien), Picture(d.imgOrien[shown]));
            // Were the two stored pictures alike, the comparison before this one would hold for
            // either orientation and prove nothing.
            EXPECT_NE(Picture(d.imgOrien[0]), Picture(d.imgOrien[1]));
            Click(d.cmdPrint);
        });
        EXPECT_EQ(Result().PrintOrientation, Variant(static_cast<std::int16_t>(c.shown + 1)));
        // The printer itself must agree with what was handed on, in the refused case too: shown is
        // 0 there, so both read 1.
        EXPECT_EQ(Printers::Orientation(), c.shown + 1);
    }
}

TEST_F(PrinterSetupTest, TheCallersPresetIsAppliedAtLoadAndToEachPrinterChosen) {
    // Left in landscape by an earlier print.
    ASSERT_TRUE(Printers::SetCurrent(Ofis.DeviceName));
    // The starting point has to be the opposite of the preset, which is 1; otherwise a load that
    // ignored the preset would pass as well.
    ASSERT_TRUE(Printers::SetOrientation(2));
    ShowDialog([&](frmPrinterSetUp& d) {
        EXPECT_TRUE(d.optOrien[0]->isChecked());
        EXPECT_EQ(Printers::Orientation(), 1);
        ChoosePrinter(d, Arsiv.DeviceName);
        // Arsiv is put into landscape and left so, which lets the end of the test show that going
        // back to Ofis did not touch it.
        ClickOption(d.optOrien[1]);
        EXPECT_EQ(Printers::Orientation(), 2);
        // Back on Ofis, the preset 1 applies to it again.
        ChoosePrinter(d, Ofis.DeviceName);
        EXPECT_TRUE(d.optOrien[0]->isChecked());
        EXPECT_EQ(Picture(d.imgPrinterOrien), Picture(d.imgOrien[0]));
        // Leaving by "İptal" does not undo the orientations: those found on both printers
        // afterwards are the ones set while the dialog was up.
        Click(d.cmdQuit);
    });
    // Each printer keeps the orientation last set on it.
    EXPECT_EQ(Printers::Orientation(), 1);
    ASSERT_TRUE(Printers::SetCurrent(Arsiv.DeviceName));
    EXPECT_EQ(Printers::Orientation(), 2);
}

// The number at the start of the setting counts and the rest is ignored, so "12 kopya" gives 12.
// An exponent belongs to the number: "1e9" is far too large and ends at 999, where reading only
// the leading digit would give 1. The result is held between 1 and 999, and a missing, empty or
// non-numeric setting gives 1.
TEST_F(PrinterSetupTest, CopiesSettingIsBroughtIntoRange) {
    struct Case {
        std::optional<QString> setting;
        QString shown;
    };
    const Case cases[] = {
        {std::nullopt, QStringLiteral("1")},
        {QStringLiteral("0"), QStringLiteral("1")},
        {QStringLiteral("abc"), QStringLiteral("1")},
        {QStringLiteral("5000"), QStringLiteral("999")},
        {QStringLiteral(""), QStringLiteral("1")},
        {QStringLiteral("-4"), QStringLiteral("1")},
        {QStringLiteral("7"), QStringLiteral("7")},
        {QStringLiteral("2.5"), QStringLiteral("2")},
        {QStringLiteral("12 kopya"), QStringLiteral("12")},
        {QStringLiteral("999"), QStringLiteral("999")},
        {QStringLiteral("1e9"), QStringLiteral("999")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.value_or(QStringLiteral("(none)")).toStdString());
        // Removing the file is what makes the case without a setting a real one; a value written
        // earlier would otherwise be read.
        QFile::remove(m_dir.filePath(QStringLiteral("settings.ini")));
        if (c.setting) {
            Setting(QStringLiteral("Copies"), *c.setting);
        }
        ShowDialog([&](frmPrinterSetUp& d) {
            EXPECT_EQ(d.txtCopies->text(), c.shown);
            // The text box and the scroll bar hold the same number, so both are checked, and then
            // what is handed on.
            EXPECT_EQ(d.VScroll->value(), c.shown.toInt());
            Click(d.cmdPrint);
        });
        EXPECT_EQ(Result().PrintCopies, c.shown.toInt());
    }
}

// The box corrects itself with each key, not only when the dialog is left, so the text can be
// checked directly after typing. At every point it holds a number from 1 to 999 that the scroll
// bar shares.
TEST_F(PrinterSetupTest, CopiesBoxTakesOnlyDigitsAndStaysWithinRange) {
    struct Case {
        const char* what;
        std::function<void(QLineEdit*)> type; // from "12" with the cursor at the end
        QString shown;
    };
    const auto keys = [](std::vector<Qt::Key> sequence) {
        // The keys are captured by value because the returned function is stored in a case and
        // called long after the parameter is gone; the helper for text does the same.
        return [sequence](QLineEdit* box) {
            for (Qt::Key key : sequence) {
                QTest::keyClick(box, key);
            }
        };
    };
    const auto text = [](const QString& typed) {
        return [typed](QLineEdit* box) {
            for (QChar ch : typed) {
                // keyClicks reduces each character to a single Latin-1 byte, which cannot hold "ş"
                // or "İ". Sending the event with the character as its text lets any letter reach
                // the box.
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
        };
    };
    // All cases start from "12". Typing 5 gives 125; typing 3 and 4 gives 123 and then 1234, which
    // is brought down to 999. Backspace changes nothing, whereas Delete works: from the start of
    // the text it leaves "2", and a second Delete would leave the box empty, which turns into 1.
    // Overtyping with nothing or with 0 ends at 1 in the same way.
    const Case cases[] = {
        {"letters", text(QStringLiteral("ab")), QStringLiteral("12")},
        {"Turkish letters", text(QStringLiteral("şİ")), QStringLiteral("12")},
        {"signs", text(QStringLiteral("-+")), QStringLiteral("12")},
        {"decimal point and comma", text(QStringLiteral(".,")), QStringLiteral("12")},
        {"blank", text(QStringLiteral(" ")), QStringLiteral("12")},
        {"backspace", keys({Qt::Key_Backspace}), QStringLiteral("12")},
        {"a digit", text(QStringLiteral("5")), QStringLiteral("125")},
        {"above 999", text(QStringLiteral("34")), QStringLiteral("999")},
        {"delete", keys({Qt::Key_Home, Qt::Key_Delete}), QStringLiteral("2")},
        {"delete everything", keys({Qt::Key_Home, Qt::Key_Delete, Qt::Key_Delete}), QStringLiteral("1")},
        {"overtyping a selection", [](QLineEdit* box) { TypeOver(box, QStringLiteral("40")); },
         QStringLiteral("40")},
        {"emptying by overtyping", [](QLineEdit* box) { TypeOver(box, QString()); }, QStringLiteral("1")},
        {"zero", [](QLineEdit* box) { TypeOver(box, QStringLiteral("0")); }, QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowDialog([&](frmPrinterSetUp& d) {
            TypeOver(d.txtCopies, QStringLiteral("12"));
            // The expected texts are worked out from "12", so a case whose start went wrong stops
            // here instead of reporting a misleading result.
            ASSERT_EQ(d.txtCopies->text(), QStringLiteral("12"));
            c.type(d.txtCopies);
            EXPECT_EQ(d.txtCopies->text(), c.shown);
            EXPECT_EQ(d.VScroll->value(), c.shown.toInt());
            // Printing shows that the corrected number is the one handed on, not the keys as they
            // were typed.
            Click(d.cmdPrint);
        });
        EXPECT_EQ(Result().PrintCopies, c.shown.toInt());
    }
}

// In a plain Qt scroll bar the upper arrow lowers the value. Here it has to raise the number of
// copies, and the arrow buttons, the arrow keys and the wheel must all agree on that direction.
TEST_F(PrinterSetupTest, ScrollBarCountsTheWayItsArrowsPointWithinRange) {
    ShowDialog([&](frmPrinterSetUp& d) {
        // Finds where the style draws one part of the scroll bar. The option is filled in by hand
        // because the bar's own initStyleOption is protected; it must match the bar's present
        // range, position and direction, or the rectangles could be those of another bar.
        const auto part = [&](QStyle::SubControl which) {
            QStyleOptionSlider option;
            option.initFrom(d.VScroll);
            option.orientation = d.VScroll->orientation();
            option.minimum = d.VScroll->minimum();
            option.maximum = d.VScroll->maximum();
            option.sliderPosition = d.VScroll->sliderPosition();
            option.sliderValue = d.VScroll->value();
            option.singleStep = d.VScroll->singleStep();
            option.pageStep = d.VScroll->pageStep();
            option.upsideDown = d.VScroll->invertedAppearance();
            option.subControls = QStyle::SC_All;
            return d.style()->subControlRect(QStyle::CC_ScrollBar, &option, which, d.VScroll);
        };
        const QPoint up = part(QStyle::SC_ScrollBarSubLine).center();   // "▲"
        const QPoint down = part(QStyle::SC_ScrollBarAddLine).center(); // "▼"
        // The clicks below mean "raise" and "lower" only if the two arrows really lie in this
        // order on the screen.
        ASSERT_LT(up.y(), down.y());
        // With no setting the count begins at 1, so two clicks up make 3 and the click down after
        // them makes 2.
        QTest::mouseClick(d.VScroll, Qt::LeftButton, Qt::NoModifier, up);
        QTest::mouseClick(d.VScroll, Qt::LeftButton, Qt::NoModifier, up);
        EXPECT_EQ(d.txtCopies->text(), QStringLiteral("3"));
        QTest::mouseClick(d.VScroll, Qt::LeftButton, Qt::NoModifier, down);
        EXPECT_EQ(d.txtCopies->text(), QStringLiteral("2"));
        // Not below 1, not above 999.
        QTest::mouseClick(d.VScroll, Qt::LeftButton, Qt::NoModifier, down);
        // The first of these two clicks goes from 2 to 1, and the second finds the lower limit and
        // must change nothing.
        QTest::mouseClick(d.VScroll, Qt::LeftButton, Qt::NoModifier, down);
        EXPECT_EQ(d.txtCopies->text(), QStringLiteral("1"));

        TypeOver(d.txtCopies, QStringLiteral("998"));
        QTest::mouseClick(d.VScroll, Qt::LeftButton, Qt::NoModifier, up);
        // 998 becomes 999 with the click before, so this one meets the upper limit.
        QTest::mouseClick(d.VScroll, Qt::LeftButton, Qt::NoModifier, up);
        EXPECT_EQ(d.txtCopies->text(), QStringLiteral("999"));
        // Back to 998, which leaves the arrow key below room to raise the count by one.
        QTest::mouseClick(d.VScroll, Qt::LeftButton, Qt::NoModifier, down);

        // The arrow keys on the focused bar go the same way.
        d.VScroll->setFocus();
        QTest::keyClick(d.VScroll, Qt::Key_Up);
        EXPECT_EQ(d.txtCopies->text(), QStringLiteral("999"));
        QTest::keyClick(d.VScroll, Qt::Key_Down);
        // Two steps down from 999 give 997; the step up after the check makes 998, where the wheel
        // begins.
        QTest::keyClick(d.VScroll, Qt::Key_Down);
        EXPECT_EQ(d.txtCopies->text(), QStringLiteral("997"));
        QTest::keyClick(d.VScroll, Qt::Key_Up);
        // And the wheel: away from the operator raises.
        WheelNotch(d.VScroll, true);
        EXPECT_EQ(d.txtCopies->text(), QStringLiteral("999"));
        // The notch up from 998 would end at 999 even with a larger step, because of the limit.
        // This notch down shows that one notch counts one: the 998 handed on at the end is 999
        // less 1.
        WheelNotch(d.VScroll, false);
        Click(d.cmdPrint);
    });
    EXPECT_EQ(Result().PrintCopies, 998);
}

// Pasted or dropped text reaches the copies box as typing would: its digits only.
TEST_F(PrinterSetupTest, PastedOrDroppedCopiesKeepOnlyTheirDigits) {
    ShowDialog([&](frmPrinterSetUp& d) {
        QGuiApplication::clipboard()->setText(QStringLiteral("1a2 b"));
        // The 5 is there to be replaced: pasting over the selection has to give "12" and leave
        // nothing of the old text.
        TypeOver(d.txtCopies, QStringLiteral("5"));
        d.txtCopies->selectAll();
        QTest::keyClick(d.txtCopies, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d.txtCopies->text(), QStringLiteral("12"));
        QGuiApplication::clipboard()->setText(QStringLiteral("-,3"));
        QTest::keyClick(d.txtCopies, Qt::Key_End);
        // Shift+Insert is the other key combination for pasting and must filter like Ctrl+V. The
        // cursor is at the end, so the one digit in "-,3" turns "12" into "123".
        QTest::keyClick(d.txtCopies, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(d.txtCopies->text(), QStringLiteral("123"));
        EXPECT_EQ(d.VScroll->value(), 123);

        TypeOver(d.txtCopies, QStringLiteral("12"));
        QMimeData dragged;
        dragged.setText(QStringLiteral("x4"));
        // A point just inside the right edge, at half the height, lies behind the short text, so
        // the drop lands after its last character.
        const QPointF end(d.txtCopies->width() - 4, d.txtCopies->height() / 2.0);
        // No real drag takes place; the events are sent to the box directly, in the order Qt
        // delivers them, the enter event before the drop. Of "x4" only the 4 is kept, which makes
        // 124.
        QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d.txtCopies, &enter);
        QDropEvent drop(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d.txtCopies, &drop);
        EXPECT_EQ(d.txtCopies->text(), QStringLiteral("124")) << "dropped at the end";
        Click(d.cmdPrint);
    });
    EXPECT_EQ(Result().PrintCopies, 124);
}

// Either page box must switch the range by itself, so each is tried alone in a dialog that still
// has "Tümü" selected.
TEST_F(PrinterSetupTest, TypingAPageNumberSelectsSayfalar) {
    for (std::size_t box : {0u, 1u}) {
        SCOPED_TRACE(box);
        ShowDialog([&](frmPrinterSetUp& d) {
            ASSERT_TRUE(d.Option1[0]->isChecked());
            d.Text1[box]->setFocus();
            QTest::keyClicks(d.Text1[box], QStringLiteral("4"));
            EXPECT_TRUE(d.Option1[1]->isChecked());
            EXPECT_FALSE(d.Option1[0]->isChecked());
            // Leaving by Close makes the next round load a new dialog. After "İptal" the old one
            // would return with "Sayfalar" still selected, and the ASSERT at the start would stop
            // the second round.
            d.Close();
        });
    }
}

// With "Tümü" the range is 1 to 32767 and the boxes are not looked at. With "Sayfalar" both pages
// must lie within 1 to 32767 and the last must not come before the first; an empty or zero last
// page means the first page alone. Anything else is refused with one and the same message, and the
// dialog stays open.
TEST_F(PrinterSetupTest, PageRangeIsHandedOnOrRefusedWithTheMessage) {
    struct Case {
        const char* what;
        QString first, last;
        bool all;                                 // "Tümü" clicked after typing
        std::optional<std::pair<int, int>> pages; // none: refused
    };
    // Numbers are read from the start of the text and rounded half to even: 2.5 gives 2 and 7.5
    // gives 8. Rounding can also push a page out of range: 32767.5 becomes 32768, and a last page
    // of 4.5 becomes 4, which is before 5. The lower limit is different: 0.9 would round to 1, yet
    // it is refused, so the typed value itself has to reach 1.
    const Case cases[] = {
        {"every page whatever the boxes hold", QStringLiteral("5"), QStringLiteral("7"), true, {{1, 32767}}},
        {"every page with empty boxes", {}, {}, true, {{1, 32767}}},
        {"first and last", QStringLiteral("2"), QStringLiteral("9"), false, {{2, 9}}},
        {"no last page: the first alone", QStringLiteral("3"), {}, false, {{3, 3}}},
        {"a last page of 0: the first alone", QStringLiteral("3"), QStringLiteral("0"), false, {{3, 3}}},
        {"one page", QStringLiteral("5"), QStringLiteral("5"), false, {{5, 5}}},
        {"rounded half to even", QStringLiteral("2.5"), QStringLiteral("7.5"), false, {{2, 8}}},
        {"a number and text", QStringLiteral("4. sayfa"), QStringLiteral("6"), false, {{4, 6}}},
        {"every page from a first", QStringLiteral("5"), QStringLiteral("32767"), false, {{5, 32767}}},
        {"no first page", {}, QStringLiteral("4"), false, std::nullopt},
        {"first page 0", QStringLiteral("0"), QStringLiteral("4"), false, std::nullopt},
        {"negative first page", QStringLiteral("-2"), QStringLiteral("4"), false, std::nullopt},
        {"first below 1", QStringLiteral("0.9"), QStringLiteral("4"), false, std::nullopt},
        {"text only", QStringLiteral("ilk"), {}, false, std::nullopt},
        {"first beyond the page numbers", QStringLiteral("40000"), {}, false, std::nullopt},
        {"last beyond the page numbers", QStringLiteral("3"), QStringLiteral("32768"), false, std::nullopt},
        {"first rounding beyond", QStringLiteral("32767.5"), {}, false, std::nullopt},
        {"last before first", QStringLiteral("5"), QStringLiteral("2"), false, std::nullopt},
        {"last rounding below first", QStringLiteral("5"), QStringLiteral("4.5"), false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The refused cases expect the pages and copies to be 0, so nothing handed on by an
        // accepted case before them may remain.
        Module1::ResetState();
        m_messages.clear();
        bool stayedOpen = false;
        ShowDialog([&](frmPrinterSetUp& d) {
            // Two copies serve as a marker: the result reads 2 when the choices were handed on and
            // 0 when they were not.
            TypeOver(d.txtCopies, QStringLiteral("2"));
            TypeOver(d.Text1[0], c.first);
            TypeOver(d.Text1[1], c.last);
            if (c.all) {
                // This has to follow the typing, because a page number typed afterwards would
                // select "Sayfalar" again.
                ClickOption(d.Option1[0]);
                ASSERT_TRUE(d.Option1[0]->isChecked());
            }
            Click(d.cmdPrint);
            stayedOpen = d.isVisible();
            if (stayedOpen) {
                // A refusal leaves the operator's text in the box to be corrected; the dialog is
                // then left by "İptal", so the showing can end.
                EXPECT_EQ(d.Text1[0]->text(), c.first);
                Click(d.cmdQuit);
            }
        });
        if (c.pages) {
            EXPECT_FALSE(stayedOpen);
            EXPECT_TRUE(m_messages.isEmpty());
            EXPECT_FALSE(Result().PrintCancelled);
            EXPECT_EQ(Result().PrintFromPage, c.pages->first);
            EXPECT_EQ(Result().PrintToPage, c.pages->second);
            EXPECT_EQ(Result().PrintCopies, 2);
        } else {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(m_messages, QStringList{QStringLiteral("Lütfen sayfa numarasını yazın")});
            EXPECT_EQ(m_messageTitles.value(0), Forms::ProgramTitle());
            // Nothing was handed on before "İptal".
            EXPECT_TRUE(Result().PrintCancelled);
            EXPECT_EQ(Result().PrintFromPage, 0);
            EXPECT_EQ(Result().PrintToPage, 0);
            EXPECT_EQ(Result().PrintCopies, 0);
            EXPECT_TRUE(Result().PrinterDeviceName.isEmpty());
        }
    }
}

// All four ways of cancelling must come to the same thing: nothing is handed on, and the same
// dialog, still loaded, comes back at the next showing with what was chosen in it.
TEST_F(PrinterSetupTest, CancellingHidesTheDialogWithTheChoicesKept) {
    struct Case {
        const char* what;
        std::function<void(frmPrinterSetUp&)> cancel;
    };
    const Case cases[] = {
        {"İptal", [](frmPrinterSetUp& d) { Click(d.cmdQuit); }},
        {"Escape in the copies box",
         [](frmPrinterSetUp& d) { QTest::keyClick(d.txtCopies, Qt::Key_Escape); }},
        {"Escape in the printer box",
         [](frmPrinterSetUp& d) { QTest::keyClick(d.cboPrinter, Qt::Key_Escape); }},
        {"Enter on the focused İptal",
         [](frmPrinterSetUp& d) {
             d.cmdQuit->setFocus();
             QTest::keyClick(d.cmdQuit, Qt::Key_Return);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The owner, the printers and the print-job state are all set up again for each case,
        // since a printer chosen in one case would otherwise still be current in the next.
        Forms::EndProgram();
        Flush();
        m_owner = new Forms::Form;
        m_owner->Show();
        InstallPrinters({{Ofis, false}, {Dikey, true}, {Arsiv, false}}, Arsiv.DeviceName);
        Module1::ResetState();

        // A QPointer turns null when its object is deleted, so it can tell a hidden dialog from
        // one that is gone, which a plain pointer cannot.
        QPointer<frmPrinterSetUp> first;
        ShowDialog([&](frmPrinterSetUp& d) {
            first = &d;
            ChoosePrinter(d, Ofis.DeviceName);
            ClickOption(d.optOrien[1]);
            TypeOver(d.txtCopies, QStringLiteral("5"));
            TypeOver(d.Text1[0], QStringLiteral("2"));
            TypeOver(d.Text1[1], QStringLiteral("3"));
            // Each way of cancelling starts from the same focus; the last case moves it to the
            // button itself.
            d.txtCopies->setFocus();
            c.cancel(d);
        });
        EXPECT_TRUE(Result().PrintCancelled);
        // The box holds 5 at this point, but the result still has the 0 of the reset state.
        EXPECT_EQ(Result().PrintCopies, 0);
        ASSERT_TRUE(first) << "cancelling keeps the dialog loaded";
        EXPECT_EQ(Loaded(), first.data());
        // The choice of printer is not held back until "Yazdır": it took effect when it was made,
        // and cancelling does not take it back.
        EXPECT_EQ(Printers::Current().DeviceName, Ofis.DeviceName);

        // Shown again: no load, so neither the settings nor the preset 1 apply.
        ShowDialog([&](frmPrinterSetUp& d) {
            EXPECT_EQ(&d, first.data());
            EXPECT_EQ(d.cboPrinter->currentText(), Ofis.DeviceName);
            EXPECT_TRUE(d.optOrien[1]->isChecked());
            // A load would have put the preset 1 on the printer, so the 2 found here shows that
            // none took place.
            EXPECT_EQ(Printers::Orientation(), 2);
            EXPECT_EQ(d.txtCopies->text(), QStringLiteral("5"));
            EXPECT_TRUE(d.Option1[1]->isChecked());
            EXPECT_EQ(d.Text1[0]->text(), QStringLiteral("2"));
            EXPECT_EQ(d.Text1[1]->text(), QStringLiteral("3"));
            Click(d.cmdPrint);
        });
        // The choices typed before the cancelling are handed on now, though nothing was entered
        // again during this second showing.
        EXPECT_FALSE(Result().PrintCancelled);
        EXPECT_EQ(Result().PrintOrientation, Variant(std::int16_t{2}));
        EXPECT_EQ(Result().PrintCopies, 5);
        EXPECT_EQ(Result().PrintToPage, 3);
    }
}

TEST_F(PrinterSetupTest, TheCloseBoxLeavesTheDialogCancelledAndDiscardsIt) {
    Setting(QStringLiteral("Copies"), QStringLiteral("4"));
    // Ending a first showing by "Yazdır" leaves PrintCancelled false and PrintCopies at 4. The
    // true found after the second showing can then only come from that showing.
    ShowDialog([&](frmPrinterSetUp& d) { Click(d.cmdPrint); });
    ASSERT_FALSE(Result().PrintCancelled);

    ShowDialog([&](frmPrinterSetUp& d) {
        TypeOver(d.txtCopies, QStringLiteral("9"));
        ClickOption(d.optOrien[1]);
        // Closing the window handle takes the way of the title bar's close box, not that of the
        // "İptal" button, and here the dialog is discarded instead of hidden.
        d.windowHandle()->close();
    });
    EXPECT_TRUE(Result().PrintCancelled) << "the repaint on showing counted it as cancelled";
    // The 4 is what the first showing handed on; the 9 typed in the second is lost with the
    // dialog.
    EXPECT_EQ(Result().PrintCopies, 4);
    EXPECT_EQ(Loaded(), nullptr);

    // Loaded anew: the setting and the preset apply again.
    ShowDialog([&](frmPrinterSetUp& d) {
        EXPECT_EQ(d.txtCopies->text(), QStringLiteral("4"));
        EXPECT_TRUE(d.optOrien[0]->isChecked());
        Click(d.cmdQuit);
    });
}

TEST_F(PrinterSetupTest, EnterPressesYazdirFromTheBoxes) {
    struct Case {
        const char* what;
        std::function<QWidget*(frmPrinterSetUp&)> focus;
    };
    const Case cases[] = {
        {"copies box", [](frmPrinterSetUp& d) -> QWidget* { return d.txtCopies; }},
        {"page box", [](frmPrinterSetUp& d) -> QWidget* { return d.Text1[1]; }},
        {"printer box", [](frmPrinterSetUp& d) -> QWidget* { return d.cboPrinter; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Module1::ResetState();
        ShowDialog([&](frmPrinterSetUp& d) {
            QWidget* focus = c.focus(d);
            focus->setFocus();
            // Nothing is typed before the key, so in the page box as well "Tümü" is still selected
            // and the range handed on is that of all pages.
            QTest::keyClick(focus, Qt::Key_Return);
        });
        EXPECT_FALSE(Result().PrintCancelled);
        // The reset state has 0 as its last page, so 32767 proves that this press of Enter handed
        // the range on.
        EXPECT_EQ(Result().PrintToPage, 32767);
        EXPECT_EQ(Loaded(), nullptr);
    }
}

// An empty printer list is no reason to refuse: the dialog opens with nothing selected, and
// "Yazdır" still hands on orientation and copies, with empty texts for the printer.
TEST_F(PrinterSetupTest, WithNoPrinterInstalledTheDialogStillWorks) {
    InstallPrinters({}, {});
    ShowDialog([&](frmPrinterSetUp& d) {
        EXPECT_EQ(d.cboPrinter->count(), 0);
        EXPECT_EQ(d.cboPrinter->currentIndex(), -1);
        EXPECT_TRUE(d.cboPrinter->currentText().isEmpty());
        EXPECT_TRUE(d.txtDriver->text().isEmpty());
        EXPECT_TRUE(d.txtPort->text().isEmpty());
        ClickOption(d.optOrien[1]);
        // With no printer to accept landscape, the click ends as it does on a printer that refuses
        // it: portrait stays selected and 1 is handed on.
        EXPECT_TRUE(d.optOrien[0]->isChecked());
        Click(d.cmdPrint);
    });
    EXPECT_FALSE(Result().PrintCancelled);
    EXPECT_TRUE(Result().PrinterDriverName.isEmpty());
    EXPECT_EQ(Result().PrinterDeviceName, Variant(QString()));
    EXPECT_EQ(Result().PrinterPort, Variant(QString()));
    EXPECT_EQ(Result().PrintOrientation, Variant(std::int16_t{1}));
    EXPECT_EQ(Result().PrintCopies, 1);
}

// The wheel passing over the printer list leaves the chosen printer, and the printer current.
TEST_F(PrinterSetupTest, TheWheelOverThePrinterListChangesNothing) {
    ShowDialog([&](frmPrinterSetUp& d) {
        ASSERT_EQ(d.cboPrinter->currentText(), Arsiv.DeviceName);
        // The focus is put elsewhere first, so the wheel merely passes over a list the operator is
        // not working in.
        d.cmdQuit->setFocus();
        const WheelOutcome outcome = TurnTheWheelOverEveryList(&d);
        // Had the helper found no list to turn the wheel over, nothing could have changed and the
        // next check would hold for no reason; the count rules that out.
        EXPECT_EQ(outcome.listsTried, 1);
        EXPECT_EQ(outcome.changed, QStringList());
        EXPECT_EQ(d.cboPrinter->currentText(), Arsiv.DeviceName);
        EXPECT_EQ(d.txtDriver->text(), Arsiv.DriverName);
        EXPECT_EQ(Printers::Current().DeviceName, Arsiv.DeviceName);
        Click(d.cmdPrint);
    });
    // What is handed on is checked too, in case the wheel changed the choice behind an unchanged
    // display.
    EXPECT_EQ(Result().PrinterDeviceName, Arsiv.DeviceName);
    EXPECT_EQ(Result().PrinterPort, Arsiv.Port);
}
