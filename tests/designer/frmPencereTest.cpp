// The Step 1 window as the operator meets it: opening and reopening, the modes and overlays,
// the field lists, the small buttons and the keys.

#include "ComboItems.h"
#include "Step1WindowFixture.h"

#include <QAbstractItemView>
#include <QSignalSpy>

namespace {

// Reads the marker out of the captions of Label1[6] to Label1[23], one label for each coding row,
// so row k is label 6 + k and an arrow on label 15 returns 9. Returns -1 when no label holds the
// arrow. The tests compare it separately from SelectedCodingRow, because the arrow and the
// selection are allowed to differ.
int ArrowRow(const frmPencere& form) {
    int row = -1;
    for (int k = 0; k < 18; ++k) {
        const QString caption = form.Label1[6 + static_cast<std::size_t>(k)]->text();
        if (caption == QStringLiteral("<-")) {
            // A second arrow fails the test but does not stop the loop, so the row returned is
            // then the last one found.
            EXPECT_EQ(row, -1) << "two arrows";
            row = k;
        } else {
            EXPECT_EQ(caption, QStringLiteral("---"));
        }
    }
    return row;
}

// Command2's caption names the mode that a click leads to, not the current one, so "Kodlamalar"
// stands there in text mode. isHidden() asks about the frame's own state and does not depend on
// whether its parents are on screen. The drawing takes no clicks in this mode.
bool InTextMode(const frmPencere& form) {
    return form.Command2->text() == QStringLiteral("Kodlamalar") && !form.Frame1[0]->isHidden() &&
           form.Frame1[1]->isHidden() && !form.Picture1->isEnabled();
}

// Checks all four signs again instead of negating InTextMode: a half-finished switch, say with
// both frames shown, must satisfy neither function.
bool InCodingMode(const frmPencere& form) {
    return form.Command2->text() == QStringLiteral("Metin") && form.Frame1[0]->isHidden() &&
           !form.Frame1[1]->isHidden() && form.Picture1->isEnabled();
}

} // namespace

TEST_F(Step1WindowTest, OpensFromBilgiInTextModeWithTheFormTypesInTableOrder) {
    // The codes 002, 001, 005 are in neither rising nor alphabetical order, so a list sorted by
    // code or by name would not match the expected one.
    MakeDatabase({{QStringLiteral("002"), QStringLiteral("ZEYTİN")},
                  {QStringLiteral("001"), QStringLiteral("ABC")},
                  {QStringLiteral("005"), QStringLiteral("DENEME")}});
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Pencereler - Adım 1"));
    EXPECT_EQ(form->size(), QSize(Forms::TwipsToPixels(13110), Forms::TwipsToPixels(10140)));
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 128, 128));

    EXPECT_EQ(ComboItems(form->Combo2),
              (QStringList{QStringLiteral("ZEYTİN"), QStringLiteral("ABC"), QStringLiteral("DENEME")}));
    // A filled list must still open with nothing chosen; index 0 here would mean that ZEYTİN had
    // been picked without the operator.
    EXPECT_EQ(form->Combo2->currentIndex(), -1);
    EXPECT_EQ(form->Combo2->currentText(), QString());
    EXPECT_TRUE(InTextMode(*form));
    EXPECT_TRUE(form->Frame3->isHidden());
    EXPECT_TRUE(form->Picture2->isHidden());
    EXPECT_EQ(form->SelectedCodingRow, 0);
    EXPECT_EQ(ArrowRow(*form), 0);
    // The load makes the data folder the current directory. The expected side is made canonical
    // because the current path may come back with symbolic links resolved.
    EXPECT_EQ(QDir::currentPath(), QDir(m_folder.FilePath(QString())).canonicalPath());
    EXPECT_TRUE(m_messages.isEmpty());

    // The load brought the database up to the program's tables.
    auto db = m_folder.OpenDatabase();
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->TableDefs(QStringLiteral("Sabit2")));
    EXPECT_TRUE(db->TableDefs(QStringLiteral("Sabit3")));
}

TEST_F(Step1WindowTest, ControlsStandAtTheirPlacesInTwips) {
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    // Places are in twips relative to the control's parent, which is why controls in different
    // frames can share the same numbers.
    struct Place {
        const char* what;
        QWidget* control;
        int left, top, width, height;
    };
    // The last row of each group stands for the whole group. Text row k uses Combo1[k], Text1[2k +
    // 1] for its right-hand box and Text4[k]; coding row k uses Combo1[20 + k], Text1[80 + 2k],
    // Command7[k], Label1[6 + k], Check1[k] and the hidden-value box Text1[81 + 2k]. Coding row 17
    // therefore gives 37, 114, 17, 23, 17 and 115. Rows are 360 twips apart starting at 600, so
    // text row 19 lies at 7440.
    const Place places[] = {
        {"Combo2", form->Combo2, 1800, 120, 3015, 315},
        {"Text2", form->Text2, 4920, 120, 975, 285},
        {"Frame1(0)", form->Frame1[0], 120, 840, 5295, 7935},
        {"Frame1(1)", form->Frame1[1], 120, 840, 5295, 7935},
        {"Frame3", form->Frame3, 120, 840, 5295, 7935},
        {"Frame2", form->Frame2, 5520, 840, 6855, 7935},
        {"Picture1", form->Picture1, 0, 240, 5440, 7693},
        {"Combo1(19)", form->Combo1[19], 120, 600 + 360 * 19, 1695, 315},
        {"Text1(39)", form->Text1[39], 3000, 600 + 360 * 19, 855, 285},
        {"Text4(19)", form->Text4[19], 4080, 600 + 360 * 19, 495, 285},
        {"Combo1(37)", form->Combo1[37], 120, 600 + 360 * 17, 1695, 315},
        {"Text1(114)", form->Text1[114], 1920, 600 + 360 * 17, 1335, 285},
        {"Command7(17)", form->Command7[17], 3360, 600 + 360 * 17, 735, 255},
        {"Label1(23)", form->Label1[23], 4080, 600 + 360 * 17, 255, 255},
        {"Check1(17)", form->Check1[17], 4440, 600 + 360 * 17, 255, 255},
        {"Text1(115)", form->Text1[115], 4920, 600 + 360 * 17, 855, 285},
        {"Text1(41)", form->Text1[41], 1800, 720, 855, 285},
        {"Text1(42)", form->Text1[42], 2880, 1800, 855, 285},
        {"Text1(44)", form->Text1[44], 1800, 2640, 2055, 285},
        {"Text3", form->Text3, 6600, 9240, 3615, 285},
        {"Command5", form->Command5, 11040, 9240, 1695, 375},
    };
    for (const Place& p : places) {
        // Each of the four numbers is converted by itself. Converting the right edge and
        // subtracting the left could round to a width one pixel off.
        const QRect expected(Forms::TwipsToPixels(p.left), Forms::TwipsToPixels(p.top),
                             Forms::TwipsToPixels(p.width), Forms::TwipsToPixels(p.height));
        EXPECT_EQ(p.control->geometry(), expected) << p.what;
    }
    // The region boxes take no typing, the hidden values neither show nor take typing.
    EXPECT_FALSE(form->Text2->isEnabled());
    EXPECT_FALSE(form->Text1[80]->isEnabled());
    EXPECT_TRUE(form->Text1[81]->isHidden());
    EXPECT_FALSE(form->Text1[81]->isEnabled());
    // Text windows choose among all 40 fields, codings among the first 39.
    EXPECT_EQ(ComboItems(form->Combo1[0]), Module1::MasterFieldList());
    // mid(0, 39) keeps indexes 0 to 38, so only the last field of the master list is left out for
    // codings.
    EXPECT_EQ(ComboItems(form->Combo1[20]), Module1::MasterFieldList().mid(0, 39));
    EXPECT_FALSE(form->Combo1[0]->isEditable());
}

TEST_F(Step1WindowTest, ASecondBilgiOnlyBringsTheWindowToTheFront) {
    MakeDatabase({{QStringLiteral("001"), QStringLiteral("ABC")}});
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    QTest::mouseClick(form->Command2, Qt::LeftButton); // into coding mode
    {
        // The block ends the life of this database handle before the window is asked for again.
        auto db = m_folder.OpenDatabase();
        ASSERT_TRUE(db);
        ASSERT_TRUE(AddFormTypes(*db, {{QStringLiteral("002"), QStringLiteral("YENİ")}}));
    }
    frmPencere* again = OpenFromMainWindow();
    EXPECT_EQ(again, form);
    // "YENİ" is in the table by now, so its absence here shows that the second click did not run
    // the load again. The kept coding mode shows the same for the rest of the window's state.
    EXPECT_EQ(ComboItems(form->Combo2), QStringList{QStringLiteral("ABC")});
    EXPECT_TRUE(InCodingMode(*form));
    EXPECT_EQ(QApplication::activeWindow(), form);
}

TEST_F(Step1WindowTest, ReopeningAfterCikisLoadsAndFillsTheListAnew) {
    MakeDatabase({{QStringLiteral("001"), QStringLiteral("ABC")}});
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    // Row 4 is selected so that the later check for row 0 can fail: a window that kept its old
    // state would come back with 4.
    QTest::mouseClick(form->Label1[6 + 4], Qt::LeftButton);
    EXPECT_EQ(form->SelectedCodingRow, 4);
    QTest::mouseClick(form->Command4, Qt::LeftButton);
    Flush();
    EXPECT_FALSE(Forms::Loaded(QStringLiteral("frmPencere")));
    EXPECT_TRUE(Forms::Loaded(QStringLiteral("Ana"))) << "the main window stays";
    {
        auto db = m_folder.OpenDatabase();
        ASSERT_TRUE(db);
        ASSERT_TRUE(AddFormTypes(*db, {{QStringLiteral("002"), QStringLiteral("YENİ")}}));
    }

    // The pointer is taken afresh; the one from the first opening is not used after the close.
    form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    EXPECT_EQ(ComboItems(form->Combo2), (QStringList{QStringLiteral("ABC"), QStringLiteral("YENİ")}));
    EXPECT_EQ(form->SelectedCodingRow, 0);
    EXPECT_EQ(ArrowRow(*form), 0);
    EXPECT_TRUE(InTextMode(*form));
}

TEST_F(Step1WindowTest, OpensWithAnEmptyListWithoutTheDatabaseOrItsTable) {
    // The order matters: the pass without a file must come first, because the second pass creates
    // the file in the same folder.
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "file without Kod_001" : "no file");
        if (withFile) {
            ASSERT_TRUE(Dao::CreateDatabase(ProgramFile(QStringLiteral("sorvinta.mdb"))));
        }
        frmPencere* form = OpenFromMainWindow();
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->Combo2->count(), 0);
        EXPECT_FALSE(form->FormTypeRecordset);
        // A file that is not there is said once, at the load; a database without the table is
        // one all the same.
        EXPECT_EQ(m_messages, withFile ? QStringList()
                                       : QStringList{QStringLiteral("sorvinta.mdb isimli dosya bulunamadı")});
        // Each pass compares the whole message list, so the first pass's message must not carry
        // over into the second. The close below is needed as well, since an open window would only
        // be brought forward without loading.
        m_messages.clear();
        form->Close();
        Flush();
    }
}

TEST_F(Step1WindowTest, CodingModeAndBackHidesThePhotoFrameAndSelectsRowOne) {
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    EXPECT_TRUE(InCodingMode(*form));
    EXPECT_EQ(form->Frame1[1]->pos(), QPoint(Forms::TwipsToPixels(120), Forms::TwipsToPixels(840)));

    // The photo frame shows over the coding rows without changing the mode.
    QTest::mouseClick(form->Command11, Qt::LeftButton);
    EXPECT_TRUE(form->Frame3->isVisible());
    EXPECT_EQ(form->Command11->text(), QStringLiteral("Resim Bilgi Kapa"));
    EXPECT_TRUE(InCodingMode(*form));
    // childAt() returns the innermost widget at the point, which may be a control inside Frame3,
    // so an ancestor of the hit counts too.
    QWidget* onTop = form->childAt(form->Frame3->geometry().center());
    EXPECT_TRUE(onTop == form->Frame3 || form->Frame3->isAncestorOf(onTop)) << "the photo frame lies on top";

    QTest::mouseClick(form->Label1[6 + 9], Qt::LeftButton);
    EXPECT_EQ(form->SelectedCodingRow, 9);
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    EXPECT_TRUE(InTextMode(*form));
    EXPECT_TRUE(form->Frame3->isHidden());
    EXPECT_EQ(form->Command11->text(), QStringLiteral("Resim Bilgi Aç"));
    // Selection and arrow part here: the switch to text mode sets the row back to 0 while the
    // arrow still marks 9. Deriving one from the other would break this.
    EXPECT_EQ(form->SelectedCodingRow, 0);
    EXPECT_EQ(ArrowRow(*form), 9) << "the mode switch leaves the arrow where it was";

    // And the photo frame's own button toggles it in text mode too.
    QTest::mouseClick(form->Command11, Qt::LeftButton);
    EXPECT_TRUE(form->Frame3->isVisible());
    QTest::mouseClick(form->Command11, Qt::LeftButton);
    EXPECT_TRUE(form->Frame3->isHidden());
    EXPECT_EQ(form->Command11->text(), QStringLiteral("Resim Bilgi Aç"));
}

TEST_F(Step1WindowTest, HelpPictureCoversTheDrawingAndLeavesItIntact) {
    const QString fmt = WriteFmt(QStringLiteral("a.fmt"), "3=0=0=D=\r\n1=4=1=4=0=D=0123=00=\r\n");
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    TypePath(*form, fmt);
    const QImage before = form->Picture1->grab().toImage();

    QTest::mouseClick(form->Command9, Qt::LeftButton);
    EXPECT_TRUE(form->Picture2->isVisible());
    EXPECT_EQ(form->Command9->text(), QStringLiteral("Yardım Kapat"));
    EXPECT_EQ(form->Picture2->geometry(), form->Picture1->geometry());
    // Picture1's geometry is in Frame2's coordinates, so Frame2 has to be asked. Both pictures
    // share one rectangle, and the hit shows which lies on top.
    EXPECT_EQ(form->Frame2->childAt(form->Picture1->geometry().center()), form->Picture2);
    EXPECT_EQ(form->Picture2->pixmap().size(), QSize(350, 500));

    QTest::mouseClick(form->Command9, Qt::LeftButton);
    EXPECT_TRUE(form->Picture2->isHidden());
    EXPECT_EQ(form->Command9->text(), QStringLiteral("Yardım"));
    // Compares every pixel with the picture taken before the help was opened, so a drawing that
    // was wiped or only partly redrawn fails.
    EXPECT_EQ(form->Picture1->grab().toImage(), before);
}

TEST_F(Step1WindowTest, ChoosingACodingFieldSelectsItsRowWithoutMovingTheArrow) {
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    // Combo1[20 + 4] belongs to coding row 4. Key_Down on the closed list moves it from -1 to
    // index 0, a choice made through the keyboard as the operator would make it.
    QComboBox* row5 = form->Combo1[20 + 4];
    row5->setFocus();
    QTest::keyClick(row5, Qt::Key_Down);
    EXPECT_EQ(row5->currentIndex(), 0);
    EXPECT_EQ(form->SelectedCodingRow, 4);
    EXPECT_EQ(ArrowRow(*form), 0);

    // A text window's list leaves the selection alone.
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    form->Combo1[3]->setFocus();
    QTest::keyClick(form->Combo1[3], Qt::Key_Down);
    EXPECT_EQ(form->SelectedCodingRow, 0);
}

TEST_F(Step1WindowTest, TheSpaceBarEmptiesAFieldListWithoutOpeningIt) {
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    QComboBox* window4 = form->Combo1[3];
    window4->setFocus();
    QTest::keyClick(window4, Qt::Key_Down);
    QTest::keyClick(window4, Qt::Key_Down);
    ASSERT_EQ(window4->currentIndex(), 1);
    // A QComboBox that cannot be edited normally opens its list on the space bar, so the form has
    // to take the key before the box does. Index 1 was set first so that emptying is a visible
    // change.
    QTest::keyClick(window4, Qt::Key_Space);
    EXPECT_EQ(window4->currentIndex(), -1);
    EXPECT_EQ(window4->currentText(), QString());
    EXPECT_FALSE(window4->view()->isVisible());
}

TEST_F(Step1WindowTest, SilEmptiesTheRowsFieldAndRegionButKeepsItsTick) {
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    // Row 7 is selected while everything below works on row 2 (Combo1[22], Text1[84], Text1[85],
    // Check1[2], Command7[2]). The final check for 7 shows that neither filling the row from code,
    // ticking it nor emptying it moves the selection.
    QTest::mouseClick(form->Label1[6 + 7], Qt::LeftButton);
    form->Combo1[22]->setCurrentIndex(5);
    form->Text1[84]->setText(QStringLiteral("12"));
    form->Text1[85]->setText(QStringLiteral("gizli"));
    QTest::mouseClick(form->Check1[2], Qt::LeftButton);
    ASSERT_TRUE(form->Check1[2]->isChecked());

    QTest::mouseClick(form->Command7[2], Qt::LeftButton);
    EXPECT_EQ(form->Combo1[22]->currentIndex(), -1);
    EXPECT_EQ(form->Text1[84]->text(), QString());
    EXPECT_TRUE(form->Check1[2]->isChecked());
    // Only the visible region box is emptied; the hidden value beside it stays as it was.
    EXPECT_EQ(form->Text1[85]->text(), QStringLiteral("gizli"));
    EXPECT_EQ(form->SelectedCodingRow, 7);
}

TEST_F(Step1WindowTest, ArrowLabelsAndCaptionLabelsSelectARow) {
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    struct Case {
        std::size_t label;
        int row;
    };
    // Arrows 6..23 are rows 0..17; caption labels below 6 give row 0, above 23 row 17.
    const Case cases[] = {{6 + 11, 11}, {5, 0}, {6 + 17, 17}, {3, 0}, {6 + 16, 16}};
    // The row is label - 6, held within 0 to 17. The cases alternate between far-apart rows, so
    // every click has to change the row and a label that did nothing would be noticed.
    for (const Case& c : cases) {
        QTest::mouseClick(form->Label1[c.label], Qt::LeftButton);
        EXPECT_EQ(form->SelectedCodingRow, c.row) << "label " << c.label;
        EXPECT_EQ(ArrowRow(*form), c.row) << "label " << c.label;
    }
    QTest::mouseClick(form->Command11, Qt::LeftButton); // the photo frame's captions are 25..28
    QTest::mouseClick(form->Label1[27], Qt::LeftButton);
    // Label 27 would give 21 and is held to 17. The loop ended on row 16, so this is a real change
    // as well.
    EXPECT_EQ(form->SelectedCodingRow, 17);
}

TEST_F(Step1WindowTest, TheFolderBrowserFillsOrEmptiesThePhotoFolder) {
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    QTest::mouseClick(form->Command11, Qt::LeftButton);
    QList<Dialogs::Request> asked;
    std::optional<QString> answer = QStringLiteral("/srv/resimler");
    // The handler holds answer by reference, so resetting the variable later changes what the next
    // click receives without setting a new handler.
    Dialogs::SetHandler([&](const Dialogs::Request& request) {
        asked.append(request);
        return answer;
    });
    QTest::mouseClick(form->Command10, Qt::LeftButton);
    EXPECT_EQ(form->Text1[44]->text(), QStringLiteral("/srv/resimler"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, Dialogs::Kind::Folder);
    EXPECT_EQ(asked[0].title, QStringLiteral("Klasör seç"));

    // No answer stands for a cancelled browser. The box held a path from the first click, so
    // cancelling must empty it rather than keep the old folder.
    answer.reset();
    QTest::mouseClick(form->Command10, Qt::LeftButton);
    EXPECT_EQ(form->Text1[44]->text(), QString());
}

TEST_F(Step1WindowTest, EnterRunsIleriAndEscapeClosesTheWindow) {
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    QSignalSpy ileri(form->Command5, &QPushButton::clicked);
    // The list type is spelled out because the pointers have different classes and no common type
    // would be deduced.
    for (QWidget* focus :
         std::initializer_list<QWidget*>{form->Text3, form->Combo2, form->Text1[0], form->Combo1[0]}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
    }
    // Four focused controls, one Enter each: a control that swallows the key gives fewer than 4,
    // one that lets it act twice gives more.
    EXPECT_EQ(ileri.count(), 4);
    // With nothing chosen, "İleri" must leave this window open; the Escape check below relies on
    // that.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Combo2->count(), 0) << "Enter adds no form type to the list";

    form->Text1[0]->setFocus();
    QTest::keyClick(form->Text1[0], Qt::Key_Escape);
    Flush();
    EXPECT_FALSE(Forms::Loaded(QStringLiteral("frmPencere")));
}
