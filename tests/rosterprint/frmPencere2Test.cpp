// The Step 2 window as the operator meets it: the roster asked for at the first activation, the
// field lists and headings, the stored mapping and choices put back at every activation, and the
// small buttons and keys.

#include "FileDialogAnswers.h"
#include "Step2WindowFixture.h"
#include "ValuePrinters.h"
#include "WheelOverLists.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <ostream>

namespace {

// Left, top, width and height each become whole pixels on their own, so the right edge is the sum
// of two rounded values and not one rounded sum. An expected rectangle built from a converted
// right edge could differ by a pixel.
QRect Twips(int left, int top, int width, int height) {
    return {Forms::TwipsToPixels(left), Forms::TwipsToPixels(top), Forms::TwipsToPixels(width),
            Forms::TwipsToPixels(height)};
}

// Both ends are included: stem "H" with 1 and 31 gives the 31 names H1 to H31. A from above to
// gives an empty list.
QStringList Numbered(const QString& stem, int from, int to) {
    QStringList names;
    for (int k = from; k <= to; ++k) {
        names.append(stem + QString::number(k));
    }
    return names;
}

} // namespace

// One table drives the check of position, parent and caption. The positions are design units in
// twips, relative to the control's own parent, so entries under the frame count from the frame's
// corner and not the window's. In the frame the rows stand 360 twips apart: row 19 is at 600 + 19
// * 360 = 7440, and row 20 starts the second column at 600 again, which brings row 30 to 600 + 10
// * 360 = 4200.
TEST_F(Step2WindowTest, OpensWithEveryControlAtItsPlaceAndAsksForTheRoster) {
    frmPencere2* form = OpenStep2();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Pencereler - Adım 2"));
    EXPECT_EQ(form->size(), QSize(Forms::TwipsToPixels(11175), Forms::TwipsToPixels(10005)));
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(255, 192, 128));
    EXPECT_EQ(form->Frame1[0]->palette().color(QPalette::Window), QColor(255, 192, 128));
    EXPECT_EQ(form->DefaultButton(), form->Command3);
    EXPECT_EQ(form->CancelButton(), form->Command1);
    // canonicalPath resolves symbolic links, as the working directory is reported by the system
    // with its links already resolved. Comparing the plain folder path could fail where part of it
    // is a link.
    EXPECT_EQ(QDir::currentPath(), QDir(m_folder.FilePath(QString())).canonicalPath());

    struct Place {
        const char* what;
        QWidget* control;
        QWidget* parent;
        QRect twips;
        QString caption;
    };
    QWidget* frame = form->Frame1[0];
    const Place places[] = {
        {"Label1(4)", form->Label1[4], form, Twips(1560, 0, 2535, 255),
         QStringLiteral("Sadece Kodlamalar için")},
        {"Label2(0)", form->Label2[0], form, Twips(360, 240, 375, 255), QStringLiteral("Üst")},
        {"Text2(0)", form->Text2[0], form, Twips(840, 240, 1335, 285), {}},
        {"Label2(1)", form->Label2[1], form, Twips(2400, 240, 375, 255), QStringLiteral("Sol")},
        {"Text2(1)", form->Text2[1], form, Twips(2880, 240, 1335, 285), {}},
        {"Command1", form->Command1, form, Twips(4920, 240, 1695, 375), QStringLiteral("&Program Sonu")},
        {"Frame1(0)", frame, form, Twips(120, 960, 10935, 7935), QStringLiteral("Metin")},
        {"Command3", form->Command3, form, Twips(240, 9240, 1695, 375), QStringLiteral("Yazdır")},
        {"Command4", form->Command4, form, Twips(3000, 9240, 1695, 375), QStringLiteral("Çıkış")},
        {"Label1(1)", form->Label1[1], frame, Twips(240, 240, 1575, 255), QStringLiteral("Excel Başlıkları")},
        {"Label1(0)", form->Label1[0], frame, Twips(1800, 240, 1455, 255), QStringLiteral("Alanlar")},
        {"Label1(3)", form->Label1[3], frame, Twips(3480, 120, 495, 375), QStringLiteral("Sağa Yasla")},
        {"Label1(2)", form->Label1[2], frame, Twips(4080, 240, 855, 255), QStringLiteral("Gruplama")},
        {"Command2", form->Command2, frame, Twips(4920, 240, 1935, 255), QStringLiteral("Gruplama Yok")},
        {"Text1(0)", form->Text1[0], frame, Twips(240, 600, 1335, 285), {}},
        {"Combo1(0)", form->Combo1[0], frame, Twips(1800, 600, 1695, 315), {}},
        {"Check1(0)", form->Check1[0], frame, Twips(3600, 600, 255, 255), {}},
        {"Option1(0)", form->Option1[0], frame, Twips(4200, 600, 255, 195), {}},
        {"Text1(19)", form->Text1[19], frame, Twips(240, 7440, 1335, 285), {}},
        {"Combo1(19)", form->Combo1[19], frame, Twips(1800, 7440, 1695, 315), {}},
        {"Check1(19)", form->Check1[19], frame, Twips(3600, 7440, 255, 255), {}},
        {"Option1(19)", form->Option1[19], frame, Twips(4200, 7440, 255, 195), {}},
        {"Text1(20)", form->Text1[20], frame, Twips(6960, 600, 1335, 285), {}},
        {"Combo1(20)", form->Combo1[20], frame, Twips(8400, 600, 1695, 315), {}},
        {"Text1(30)", form->Text1[30], frame, Twips(6960, 4200, 1335, 285), {}},
        {"Combo1(30)", form->Combo1[30], frame, Twips(8400, 4200, 1695, 315), {}},
        {"Label1(5)", form->Label1[5], frame, Twips(8040, 5760, 975, 255), QStringLiteral("Resim alanı")},
        {"Combo2", form->Combo2, frame, Twips(6960, 6120, 1335, 315), {}},
        {"Combo1(32)", form->Combo1[32], frame, Twips(8400, 6120, 1695, 315), {}},
        {"Label1(6)", form->Label1[6], frame, Twips(8040, 6720, 975, 255), QStringLiteral("Barkod alanı")},
        {"Combo3", form->Combo3, frame, Twips(6960, 7080, 1335, 315), {}},
        {"Combo1(33)", form->Combo1[33], frame, Twips(8400, 7080, 1695, 315), {}},
    };
    // Captions are compared for labels, buttons and group boxes only. Check boxes and radio
    // buttons are QAbstractButtons too, so their empty caption in the table is a real expectation
    // that they carry no text, while for line edits and lists the empty caption is not looked at.
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(p.control->parentWidget(), p.parent);
        EXPECT_EQ(p.control->geometry(), p.twips);
        EXPECT_TRUE(p.control->isVisible());
        if (auto* label = qobject_cast<QLabel*>(p.control)) {
            EXPECT_EQ(label->text(), p.caption);
        } else if (auto* button = qobject_cast<QAbstractButton*>(p.control)) {
            EXPECT_EQ(button->text(), p.caption);
        } else if (auto* box = qobject_cast<QGroupBox*>(p.control)) {
            EXPECT_EQ(box->title(), p.caption);
        }
    }
    EXPECT_TRUE(form->Text2[2]->isHidden());
    // Passes as soon as one of the two is not editable. Since the next line requires Combo2 to be
    // editable, the pair together demands that Combo1(0) can only be picked from.
    EXPECT_FALSE(form->Combo2->isEditable() && form->Combo1[0]->isEditable());
    EXPECT_TRUE(form->Combo2->isEditable());
    EXPECT_TRUE(form->Combo3->isEditable());
    // The list the print job numbers fields by, never shown; and the photo and barcode targets.
    EXPECT_TRUE(form->Combo1[31]->isHidden());
    // These three hold the whole master list, whatever was handed over. Rows 0 to 30 hold the
    // handed-over fields instead, so the two kinds of list must not be filled by one rule.
    for (std::size_t k : {31, 32, 33}) {
        EXPECT_EQ(Items(form->Combo1[k]), Module1::MasterFieldList()) << "Combo1(" << k << ")";
    }

    // The fixture's handler records each request before it answers, and ShowStep2 has already
    // waited for the activation, so the list is complete here.
    ASSERT_EQ(m_dialogs.size(), 1);
    const Dialogs::Request& asked = m_dialogs[0];
    EXPECT_EQ(asked.kind, Dialogs::Kind::Open);
    EXPECT_EQ(asked.owner, form);
    EXPECT_EQ(asked.title, QStringLiteral("Dosya Aç"));
    EXPECT_EQ(asked.initialFolder, QString());
    ASSERT_EQ(asked.filter.size(), 1);
    EXPECT_EQ(asked.filter[0].description, QStringLiteral("Excel Dosyaları (*.xls)"));
    EXPECT_EQ(asked.filter[0].pattern, QStringLiteral("*.xls"));
    EXPECT_EQ(asked.flags, 2048u);
    EXPECT_EQ(form->RosterPath, Workbook(QStringLiteral("headings-only.xls")));
    EXPECT_TRUE(m_messages.isEmpty());
}

// The expected headings also tell which outcome a case wants: an empty list stands for the
// workbook that cannot be read, with a null recordset and one message, and a filled list for a
// recordset and no message.
TEST_F(Step2WindowTest, TheWorkbooksFirst31HeadingsLabelTheRowsAndFillThePhotoAndBarcodeLists) {
    struct Case {
        const char* workbook;
        QStringList headings;
    } const cases[] = {
        {"headings-only.xls", {QStringLiteral("TC"), QStringLiteral("Ad"), QStringLiteral("Soyad")}},
        {"import-rows.xls",
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
          QStringLiteral("E"), QStringLiteral("F")}},
        {"wide.xls", Numbered(QStringLiteral("H"), 1, 31)},
        {"compound-no-workbook.xls", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workbook);
        frmPencere2* form = OpenStep2(QString::fromUtf8(c.workbook));
        ASSERT_TRUE(form);
        // Padded brings the expectation to 31 texts, so boxes past the last heading must exist and
        // be blank. For headings-only.xls that is three headings and 28 empty boxes.
        EXPECT_EQ(Headings(*form), Padded(c.headings));
        EXPECT_EQ(Items(form->Combo2), c.headings);
        EXPECT_EQ(Items(form->Combo3), c.headings);
        // No photo or barcode column chosen until a stored one is put back.
        EXPECT_EQ(form->Combo2->currentText(), QString());
        EXPECT_EQ(form->Combo3->currentText(), QString());
        EXPECT_EQ(form->RosterRecordset != nullptr, !c.headings.isEmpty());
        // A workbook the reader cannot open is said so, once.
        EXPECT_EQ(m_messages, c.headings.isEmpty() ? QStringList{Workbook(QString::fromUtf8(c.workbook)) +
                                                                 QStringLiteral(" isimli dosya okunamadı")}
                                                   : QStringList());
        // The messages gather in the fixture over the whole test, so they are emptied here to keep
        // one case's report from counting in the next.
        m_messages.clear();
        // The roster is asked for once in the life of a window. Without closing it, the next case
        // would meet the old window and its workbook would never be asked for.
        CloseStep2(form);
    }
}

TEST_F(Step2WindowTest, HeadingBoxesBeyondTheWorkbookKeepWhatTheOperatorTyped) {
    frmPencere2* form = OpenStep2();
    ASSERT_TRUE(form);
    // The workbook has three headings. Box 1 lies within them and is written again at the next
    // activation, which turns "Adı" back into "Ad"; box 5 lies beyond them and keeps "Sınıf".
    Replace(form->Text1[1], QStringLiteral("Adı"));
    Replace(form->Text1[5], QStringLiteral("Sınıf"));
    ComeBack(form);
    EXPECT_EQ(Headings(*form), Padded({QStringLiteral("TC"),
                                       QStringLiteral("Ad"),
                                       QStringLiteral("Soyad"),
                                       {},
                                       {},
                                       QStringLiteral("Sınıf")}));
}

// The wide workbook gives a heading to each of the 31 rows, so only the number of fields limits
// the mapping. In the second case the gaps close up: five rows with two blanks offer three fields,
// and column 1 is fed by "Ad", not by the blank that stood in row 2. In the third case 38 names
// are handed over and 30 offered, so the last of the 31 mapping rows stays without a choice.
TEST_F(Step2WindowTest, WithNothingStoredColumnKFeedsTheKthHandedOverField) {
    struct Case {
        const char* what;
        QStringList handedOver;
        QStringList offered;
    } const cases[] = {
        {"seven fields", SevenFields, SevenFields},
        {"rows without a field are left out",
         {QStringLiteral("TC"), QString(), QStringLiteral("Ad"), QString(), QStringLiteral("Cins")},
         {QStringLiteral("TC"), QStringLiteral("Ad"), QStringLiteral("Cins")}},
        {"only rows 1 to 30 are offered", Module1::MasterFieldList().mid(0, 38),
         Module1::MasterFieldList().mid(0, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmPencere2* form = OpenStep2(QStringLiteral("wide.xls"), c.handedOver);
        ASSERT_TRUE(form);
        for (std::size_t k = 0; k < frmPencere2::MappingRowCount; ++k) {
            // The same list is expected in all 31 rows, including those that end up with nothing
            // chosen, because the operator may pick any offered field in any row.
            EXPECT_EQ(Items(form->Combo1[k]), c.offered) << "row " << k;
        }
        EXPECT_EQ(Chosen(*form), Padded(c.offered));
        CloseStep2(form);
    }
}

TEST_F(Step2WindowTest, TheStoredMappingComesBackAtEveryActivation) {
    // Column 0 feeds "Ad", column 1 nothing (a single blank), column 2 a field this layout lacks,
    // column 3 "TC"; the rest were never stored.
    StoreMapping(QStringLiteral("001"),
                 {QStringLiteral("Ad"), QStringLiteral(" "), QStringLiteral("Kate1"), QStringLiteral("TC")});
    frmPencere2* form = OpenStep2(QStringLiteral("import-rows.xls"));
    ASSERT_TRUE(form);
    // A stored record switches off the default that feeds column k from field k. Row 4 would show
    // "Okul" by that default and must be empty here, and rows 1 and 2 must not fall back to it
    // either, though their stored values select nothing.
    EXPECT_EQ(Chosen(*form), Padded({QStringLiteral("Ad"), {}, {}, QStringLiteral("TC")}));

    // The operator's choices: a stored row snaps back, the others are kept.
    Choose(form->Combo1[0], QStringLiteral("Okul"));
    // Rows 1 and 2 do have stored values, a blank and "Kate1", but neither is among the seven
    // offered fields, so these choices outlive the next activation. Row 6 keeps its choice because
    // nothing was stored for it at all.
    Choose(form->Combo1[1], QStringLiteral("Soyad"));
    Choose(form->Combo1[2], QStringLiteral("Sira"));
    Choose(form->Combo1[6], QStringLiteral("Numara"));
    ComeBack(form);
    EXPECT_EQ(Chosen(*form), Padded({QStringLiteral("Ad"),
                                     QStringLiteral("Soyad"),
                                     QStringLiteral("Sira"),
                                     QStringLiteral("TC"),
                                     {},
                                     {},
                                     QStringLiteral("Numara")}));
    EXPECT_EQ(m_dialogs.size(), 1) << "the roster is asked for only once";
}

TEST_F(Step2WindowTest, WithNothingStoredALaterActivationKeepsTheOperatorsMapping) {
    frmPencere2* form = OpenStep2(QStringLiteral("import-rows.xls"));
    ASSERT_TRUE(form);
    // The space bar clears row 0, which the default had set to "TC". If a later activation applied
    // the default again, "TC" would return here and "Ad" would replace the choice in row 1.
    QTest::keyClick(form->Combo1[0], Qt::Key_Space);
    Choose(form->Combo1[1], QStringLiteral("Okul"));
    const QStringList before = Chosen(*form);
    ComeBack(form);
    EXPECT_EQ(Chosen(*form), before);
    // Proves that the row really was empty before the window was left. Otherwise the comparison
    // above could pass with the default still in place.
    EXPECT_EQ(before[0], QString());
}

TEST_F(Step2WindowTest, StoredPhotoAndBarcodeChoicesReplaceTheOperatorsAtEveryActivation) {
    // A picture position other than 0, 0 is what enables the photo column list, and the enabled
    // checks below depend on it.
    Module1::State().PictureTop = 500;
    StoreChoices({{QStringLiteral("ResimExc"), QStringLiteral("Ad")},
                  {QStringLiteral("ResimAln"), QStringLiteral("rezerve1")},
                  {QStringLiteral("BarkodExc"), QStringLiteral("Kod yok")},
                  {QStringLiteral("BarkodAln"), QStringLiteral("Barkod")}});
    frmPencere2* form = OpenStep2();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Combo2->currentText(), QStringLiteral("Ad"));
    // The workbook's headings are TC, Ad and Soyad, so index 1 is "Ad". The index shows that the
    // stored heading selected an entry of the list and was not merely written into the edit box.
    EXPECT_EQ(form->Combo2->currentIndex(), 1);
    EXPECT_EQ(form->Combo1[32]->currentText(), QStringLiteral("rezerve1"));
    // A stored heading the workbook lacks is shown as typed.
    EXPECT_EQ(form->Combo3->currentText(), QStringLiteral("Kod yok"));
    EXPECT_EQ(form->Combo1[33]->currentText(), QStringLiteral("Barkod"));
    EXPECT_TRUE(form->Combo2->isEnabled());
    EXPECT_TRUE(form->Label1[5]->isEnabled());

    // Each choice is changed to something valid, "Soyad", "rezerve2" and "TC", so a stored value
    // that comes back afterwards was put there by the activation and not by a refused input.
    Choose(form->Combo2, QStringLiteral("Soyad"));
    Choose(form->Combo1[32], QStringLiteral("rezerve2"));
    Replace(form->Combo3->lineEdit(), QStringLiteral("TC"));
    ComeBack(form);
    EXPECT_EQ(form->Combo2->currentText(), QStringLiteral("Ad"));
    EXPECT_EQ(form->Combo1[32]->currentText(), QStringLiteral("rezerve1"));
    EXPECT_EQ(form->Combo3->currentText(), QStringLiteral("Kod yok"));
}

TEST_F(Step2WindowTest, NullOrUnknownStoredTargetsLeaveTheListsAsTheyAre) {
    // Only the photo column is stored; the photo target names no field.
    StoreChoices({{QStringLiteral("ResimExc"), QStringLiteral("TC")},
                  {QStringLiteral("ResimAln"), QStringLiteral("Resim")}});
    frmPencere2* form = OpenStep2();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Combo2->currentText(), QStringLiteral("TC"));
    EXPECT_EQ(form->Combo3->currentText(), QString());
    // Both targets end without a choice, for different reasons: "Resim" is stored but is no entry
    // of the list, and BarkodAln was left out of the record and so is Null.
    EXPECT_EQ(form->Combo1[32]->currentIndex(), -1);
    EXPECT_EQ(form->Combo1[33]->currentIndex(), -1);

    // The targets and the columns follow different rules. A target whose stored value selects
    // nothing keeps the operator's choice, while a column is always overwritten by what is stored,
    // so the typed "Ad" gives way to the empty text of a Null.
    Choose(form->Combo1[32], QStringLiteral("Okul"));
    Choose(form->Combo1[33], QStringLiteral("Barkod"));
    Replace(form->Combo3->lineEdit(), QStringLiteral("Ad"));
    ComeBack(form);
    EXPECT_EQ(form->Combo1[32]->currentText(), QStringLiteral("Okul"));
    EXPECT_EQ(form->Combo1[33]->currentText(), QStringLiteral("Barkod"));
    EXPECT_EQ(form->Combo3->currentText(), QString()) << "the columns are replaced, empty when not stored";
}

// The picture area counts as missing only when left and top are both 0; one of them alone, as in
// 0, 500 or 300, 0, is enough to enable the list and its label. The photo target and the barcode
// pair do not depend on the position.
TEST_F(Step2WindowTest, WithoutAPictureAreaThePhotoColumnIsGreyedOutButNotItsTarget) {
    struct Case {
        std::int16_t left, top;
        bool enabled;
    } const cases[] = {{0, 0, false}, {0, 500, true}, {300, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ", " << c.top);
        // The position has to be in the print-job state before the window opens, since the lists
        // are enabled or greyed out from it by the time OpenStep2 returns.
        Module1::State().PictureLeft = c.left;
        Module1::State().PictureTop = c.top;
        frmPencere2* form = OpenStep2();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Combo2->isEnabled(), c.enabled);
        EXPECT_EQ(form->Label1[5]->isEnabled(), c.enabled);
        EXPECT_TRUE(form->Combo1[32]->isEnabled());
        EXPECT_TRUE(form->Combo3->isEnabled());
        EXPECT_TRUE(form->Combo1[33]->isEnabled());
        CloseStep2(form);
    }
}

TEST_F(Step2WindowTest, TheSpaceBarLeavesAFieldListWithoutAChoice) {
    frmPencere2* form = OpenStep2();
    ASSERT_TRUE(form);
    // Rows 0, 19 and 30 are the ends of the two mapping columns and 32 and 33 the photo and
    // barcode targets. Combo1(31) is left out because it is hidden and takes no keys from the
    // operator.
    for (std::size_t k : {0, 19, 30, 32, 33}) {
        QComboBox* list = form->Combo1[k];
        // An entry is chosen first so that the key has something to clear. Row 30 starts without a
        // choice under seven fields, and the check for -1 would pass there even if the key did
        // nothing.
        Choose(list, list->itemText(2));
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(list->currentIndex(), -1) << "Combo1(" << k << ")";
        EXPECT_EQ(list->currentText(), QString()) << "Combo1(" << k << ")";
        // The space bar normally opens the popup of a QComboBox that is not editable, so a closed
        // popup shows that the key was taken over and not handled twice.
        EXPECT_FALSE(list->view()->isVisible()) << "Combo1(" << k << ")";
    }
}

TEST_F(Step2WindowTest, TheGroupValueBoxFollowsTheChosenOptionAndGruplamaYokHidesIt) {
    frmPencere2* form = OpenStep2();
    ASSERT_TRUE(form);
    QLineEdit* value = form->Text2[2];

    Click(form->Option1[12]);
    EXPECT_TRUE(form->Option1[12]->isChecked());
    EXPECT_TRUE(value->isVisible());
    // The box stands beside the chosen option, at a fixed left and the row's own top: row 12 gives
    // 600 + 360 * 12 = 4920, row 3 below gives 1680 and row 19 gives 7440.
    EXPECT_EQ(value->geometry(), Twips(4560, 600 + 360 * 12, 1335, 285));
    Replace(value, QStringLiteral("8-A"));

    Click(form->Option1[3]);
    EXPECT_FALSE(form->Option1[12]->isChecked());
    EXPECT_EQ(value->geometry(), Twips(4560, 600 + 360 * 3, 1335, 285));

    Click(form->Command2);
    EXPECT_TRUE(value->isHidden());
    // Qt keeps one button of an exclusive group checked, so clearing them all takes lifting the
    // exclusivity for a moment. Left lifted, it would let several options be checked at once,
    // which the last clicks of this test rule out.
    for (QRadioButton* option : form->Option1) {
        EXPECT_FALSE(option->isChecked());
    }
    // Hiding the box does not empty it, so the value typed for one grouping is there again when an
    // option is next chosen.
    EXPECT_EQ(value->text(), QStringLiteral("8-A"));

    // The options still form one group afterwards.
    Click(form->Option1[0]);
    Click(form->Option1[19]);
    EXPECT_FALSE(form->Option1[0]->isChecked());
    EXPECT_EQ(value->geometry(), Twips(4560, 600 + 360 * 19, 1335, 285));
}

// The offsets are texts with a decimal comma and must reach the boxes unchanged, not turned into
// numbers and back.
TEST_F(Step2WindowTest, OffsetsComeFromTheLayoutAtTheFirstActivationOnly) {
    Module1::State().TopOffsetText = Variant(QStringLiteral("0,5"));
    Module1::State().LeftOffsetText = Variant(QStringLiteral("-1,25"));
    frmPencere2* form = OpenStep2();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Text2[0]->text(), QStringLiteral("0,5"));
    EXPECT_EQ(form->Text2[1]->text(), QStringLiteral("-1,25"));
    // One offset is changed in its box and the other in the print-job state. A second copy from
    // the state would undo the first and show "3" for the second, so the two checks together catch
    // a refresh of either box.
    Replace(form->Text2[0], QStringLiteral("1"));
    Module1::State().LeftOffsetText = Variant(QStringLiteral("3"));
    ComeBack(form);
    EXPECT_EQ(form->Text2[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(form->Text2[1]->text(), QStringLiteral("-1,25"));
}

TEST_F(Step2WindowTest, ACancelledDialogIsNotAskedAgainAndLeavesTheListsUnfilled) {
    StoreChoices({{QStringLiteral("BarkodExc"), QStringLiteral("TC")}});
    // OpenStep2 would set an answer for the dialog. Handing over and showing the window separately
    // leaves m_rosterAnswer without a value, which the dialog's caller takes as a cancel.
    HandOver(SevenFields);
    frmPencere2* form = ShowStep2();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->RosterPath, QString());
    EXPECT_EQ(form->Combo1[0]->count(), 0);
    ComeBack(form);
    // The cancelled request is the one counted here, so coming back to the window must not add a
    // second.
    EXPECT_EQ(m_dialogs.size(), 1);
    EXPECT_EQ(form->Combo1[0]->count(), 0);
    EXPECT_EQ(form->Combo2->count(), 0);
    EXPECT_FALSE(form->RosterDb);
    // No workbook was read, yet the list is editable and can show the stored heading as text.
    EXPECT_EQ(form->Combo3->currentText(), QStringLiteral("TC")) << "later activations restore the choices";
    EXPECT_TRUE(m_messages.isEmpty());
}

// The real Open dialog of the first activation refuses a workbook in a folder that does not
// exist and stays open; the workbook then chosen is read.
TEST_F(Step2WindowTest, TheRosterDialogRefusesANameInAMissingFolderAndStaysOpen) {
    HandOver(SevenFields);
    // Takes away the handler the fixture installed, which would answer in place of the real
    // dialog.
    Dialogs::SetHandler({});
    const QString missingFolder = m_folder.FilePath(QStringLiteral("yok"));
    QList<TypedName> typed = {{missingFolder + QStringLiteral("/liste.xls")},
                              {Workbook(QStringLiteral("import-rows.xls"))}};
    bool shown = false;
    // The answers are arranged before the window is shown, as the dialog appears during the first
    // activation. The outcome of each typed name is read back from typed after the dialog has
    // gone, so both locals have to live until the end of the wait.
    AnswerTheNextFileDialog(typed, &shown);
    // The activation that shows the dialog comes from the event loop; the dialog takes the
    // activation with it when it goes.
    auto* form = static_cast<frmPencere2*>(Forms::Show(QStringLiteral("frmPencere2")));
    ASSERT_TRUE(form);
    // RosterPath stays empty until the dialog has been accepted, which makes it the sign that the
    // activation got past the dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->RosterPath.isEmpty(); }));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(typed[0].stayedOpen);
    EXPECT_EQ(typed[0].complaint, missingFolder + QStringLiteral(" isimli klasör bulunamadı"));
    EXPECT_FALSE(typed[1].stayedOpen);
    // The path comes from the real dialog, which gives an absolute one, so the fixture's path is
    // made absolute before they are compared.
    EXPECT_EQ(form->RosterPath, QFileInfo(Workbook(QStringLiteral("import-rows.xls"))).absoluteFilePath());
    EXPECT_TRUE(form->RosterDb);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(Step2WindowTest, AMissingWorkbookIsReportedAndKeptAsTheRosterPath) {
    const QString missing = m_folder.FilePath(QStringLiteral("yok.xls"));
    HandOver(SevenFields);
    m_rosterAnswer = missing;
    frmPencere2* form = ShowStep2();
    ASSERT_TRUE(form);
    EXPECT_EQ(m_messages, QStringList{missing + QStringLiteral(" isimli dosya bulunamadı")});
    // A path in RosterPath therefore does not mean that a roster is open: after a failed read the
    // path stays while RosterDb is empty. Code that needs the rows has to look at RosterDb.
    EXPECT_EQ(form->RosterPath, missing);
    EXPECT_EQ(form->Combo1[0]->count(), 0);
    EXPECT_EQ(Headings(*form), Padded({}));
    EXPECT_FALSE(form->RosterDb);
    ComeBack(form);
    // The failed read is not tried again at the second activation, otherwise the same message
    // would appear each time the operator returned to the window.
    EXPECT_EQ(m_messages.size(), 1);
}

TEST_F(Step2WindowTest, CikisClosesOnlyThisWindowAndANewHandOverIsOfferedAfterIt) {
    // The main window is opened first so that there is another window which "Çıkış" must leave
    // alone.
    Forms::Show(QStringLiteral("Ana"));
    frmPencere2* form = OpenStep2();
    ASSERT_TRUE(form);
    CloseStep2(form);
    EXPECT_FALSE(Forms::Loaded(QStringLiteral("frmPencere2")));
    EXPECT_TRUE(Forms::Loaded(QStringLiteral("Ana")));

    // HandOver writes all 40 rows, so rows 3 to 40 become empty and nothing of the seven earlier
    // fields can reach the new window's lists.
    HandOver({QStringLiteral("Ders1"), QStringLiteral("Ders2")}, QStringLiteral("002"));
    form = ShowStep2();
    ASSERT_TRUE(form);
    // One request for each window: closing Step 2 ends the rule of asking only once, and the new
    // window asks for its own roster.
    EXPECT_EQ(m_dialogs.size(), 2);
    for (std::size_t k = 0; k < frmPencere2::MappingRowCount; ++k) {
        EXPECT_EQ(Items(form->Combo1[k]), (QStringList{QStringLiteral("Ders1"), QStringLiteral("Ders2")}))
            << "row " << k;
    }
}

TEST_F(Step2WindowTest, ProgramSonuAndEscapeEndTheWholeProgram) {
    struct Case {
        const char* what;
        bool escape;
    } const cases[] = {{"Program Sonu", false}, {"Escape", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opens the windows that lead to Step 2 as well, so an empty list of live forms means more
        // than Step 2 closing itself. It has to be repeated for each case because the one before
        // ended them all.
        OpenFromMainWindow();
        frmPencere2* form = OpenStep2();
        ASSERT_TRUE(form);
        if (c.escape) {
            // The key is sent to a heading box and not to the window, to show that Escape reaches
            // the cancel button from a field that has the focus.
            form->Text1[0]->setFocus();
            QTest::keyClick(form->Text1[0], Qt::Key_Escape);
        } else {
            Click(form->Command1);
        }
        Flush();
        EXPECT_TRUE(Forms::Form::LiveForms().isEmpty());
    }
}

TEST_F(Step2WindowTest, IleriInStep1OpensStep2WithTheLayoutsFields) {
    // The answer must be ready before the click on Command5, because Step 2 asks for its roster as
    // soon as it is activated.
    m_rosterAnswer = Workbook(QStringLiteral("import-rows.xls"));
    frmPencere* step1 = OpenFromMainWindow();
    ASSERT_TRUE(step1);
    Replace(step1->Combo2->lineEdit(), QStringLiteral("DENEME"));
    TypePath(*step1, ProgramFile(QStringLiteral("yok.fmt")));
    Choose(step1->Combo1[0], QStringLiteral("Ad"));
    Choose(step1->Combo1[1], QStringLiteral("Soyad"));
    // Row 20 of Step 1 follows 18 rows without a choice, yet "TC" is expected as the third field
    // in Step 2: the gap is closed and column 2 is fed by it.
    Choose(step1->Combo1[20], QStringLiteral("TC"));
    Click(step1->Command5);

    // Only looks up the window that the click should have opened. Forms::Show would open it itself
    // and hide a click that did nothing.
    auto* form = static_cast<frmPencere2*>(Forms::Loaded(QStringLiteral("frmPencere2")));
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(Items(form->Combo1[0]),
              (QStringList{QStringLiteral("Ad"), QStringLiteral("Soyad"), QStringLiteral("TC")}));
    EXPECT_EQ(Chosen(*form), Padded({QStringLiteral("Ad"), QStringLiteral("Soyad"), QStringLiteral("TC")}));
    EXPECT_EQ(Headings(*form), Padded({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                       QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")}));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(Step2WindowTest, EnterInABoxOrListIsYazdir) {
    frmPencere2* form = OpenStep2();
    ASSERT_TRUE(form);
    QSignalSpy yazdir(form->Command3, &QPushButton::clicked);
    for (QWidget* focus :
         std::initializer_list<QWidget*>{form->Text1[0], form->Text2[0], form->Combo1[0], form->Combo2}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
    }
    // One press in each of the four widgets, and each must count as one click of the default
    // button.
    EXPECT_EQ(yazdir.count(), 4);
    // An editable QComboBox by default adds its text to the list on Enter, so the count has to
    // stay at the workbook's three headings.
    EXPECT_EQ(form->Combo2->count(), 3) << "Enter adds no heading to the list";
}

// The wheel passing over the window's lists: every field list, the photo and barcode pairs and
// the database stay as they were.
TEST_F(Step2WindowTest, TheWheelOverTheListsChangesNothing) {
    Module1::State().PictureTop = 500; // the photo column list takes input
    StoreChoices({{QStringLiteral("ResimExc"), QStringLiteral("Ad")},
                  {QStringLiteral("ResimAln"), QStringLiteral("rezerve1")},
                  {QStringLiteral("BarkodAln"), QStringLiteral("Barkod")}});
    frmPencere2* form = OpenStep2(QStringLiteral("import-rows.xls"));
    ASSERT_TRUE(form);
    // The default for this row is "Ad", so the comparison afterwards also covers a choice made by
    // the operator and not just defaults.
    Choose(form->Combo1[1], QStringLiteral("Okul"));
    const QStringList mapping = Chosen(*form);
    auto db = m_folder.OpenDatabase();
    ASSERT_TRUE(db);
    const QStringList stored = ColumnOf(*db, QStringLiteral("Sabit3"), QStringLiteral("ResimAln"));

    const WheelOutcome outcome = TurnTheWheelOverEveryList(form);
    EXPECT_EQ(outcome.listsTried, 31 + 4); // the mapping rows, the photo and the barcode pairs
    EXPECT_EQ(outcome.changed, QStringList());
    EXPECT_EQ(Chosen(*form), mapping);
    EXPECT_EQ(form->Combo2->currentText(), QStringLiteral("Ad"));
    EXPECT_EQ(form->Combo1[32]->currentText(), QStringLiteral("rezerve1"));
    EXPECT_EQ(ColumnOf(*db, QStringLiteral("Sabit3"), QStringLiteral("ResimAln")), stored);
    // No mapping was stored in this test, so an empty column means that turning the wheel wrote no
    // record.
    EXPECT_EQ(ColumnOf(*db, QStringLiteral("Sabit"), QStringLiteral("Sec_Kod")), QStringList());
}
