/*
 * Checks what the preview window shows when it opens: which rows become pages, where fields, photo
 * frame and closure pictures stand, and how paging, zooming and resizing behave. A test fills the
 * print table and the shared state first and then opens the window, because rows and layout are
 * taken over at opening and later changes wait for the next one. Results are read from the report
 * object, from the viewer's page and zoom, or from the pixels of the drawn page. The report object
 * outlives the window, so several tests open it twice to see what carries over and what must not.
 */
#include "PreviewFixture.h"
#include "SheetTestSupport.h"
#include "WheelOverLists.h"

#include "platform/dao/Recordset.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Program.h"
#include "platform/reportviewer/ReportViewer.h"
#include "rosterprint/PrintTable.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

namespace {

const QString Ad = QStringLiteral("Ad");

// What the viewer shows after a click on one of its toolbar's buttons: the page and the value of
// "Ad" that the report formatted it with.
struct Shown {
    int page;
    QString name;
    bool operator==(const Shown&) const = default;
};

// GoogleTest prints a failed comparison through this operator. It finds it by argument-dependent
// lookup, so the operator has to stay in the same namespace as the type.
std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "page " << shown.page << " " << shown.name.toStdString();
}

class PreCevapTest : public PreviewTest {
protected:
    void AddPupils(const QStringList& names) {
        for (const QString& name : names) {
            AddSheet({{Ad, name}});
        }
    }

    // The return value rules out ASSERT, which needs a void function, so a missing button is
    // reported by EXPECT and the click is skipped. The page is drawn before the field is read,
    // because the value belongs to the record formatted last.
    Shown Click(const char* button) {
        auto* b = m_preview->CRViewer1->findChild<QToolButton*>(QString::fromLatin1(button));
        EXPECT_NE(b, nullptr) << button;
        if (b != nullptr) {
            QTest::mouseClick(b, Qt::LeftButton);
        }
        m_preview->CRViewer1->PageImage(); // the page is formatted when it is drawn
        return {m_preview->CRViewer1->ShownPage(),
                m_preview->SheetReport()->Value(Object(QStringLiteral("Field3")))};
    }

    // Lists the fields in the order of the section's objects, which count from 1, and not in the
    // order the text windows were added.
    QStringList FieldsShown() const {
        QStringList shown;
        ReportSection* detail = m_preview->SheetReport()->Section(QStringLiteral("D"));
        for (int i = 1; i <= detail->ObjectCount(); ++i) {
            const ReportObject* object = detail->Object(i);
            if (object->Name().startsWith(QStringLiteral("Field")) && !object->Suppress()) {
                shown << object->Name();
            }
        }
        return shown;
    }
};

TEST_F(PreCevapTest, OpensMaximisedInTheProgramsFolderOnEveryRowAndPagesThroughThemFromTheViewersToolbar) {
    AddPupils(
        {QStringLiteral("ALİ"), QStringLiteral("AYŞE"), QStringLiteral("CAN"), QStringLiteral("DERYA")});
    QDir::setCurrent(QDir::tempPath()); // the load makes the program's folder current again
    ASSERT_TRUE(OpenPreview());

    EXPECT_EQ(m_preview->windowTitle(), QStringLiteral("Cevap Kağıtları"));
    EXPECT_TRUE(m_preview->isMaximized());
    EXPECT_EQ(QDir::current(), QDir(m_folder.FilePath(QString())));
    EXPECT_EQ(m_preview->Picture2[4]->toolTip(), QStringLiteral("Yazdır"));
    EXPECT_EQ(m_preview->Picture2[7]->toolTip(), QStringLiteral("Çıkış"));
    EXPECT_EQ(m_preview->SheetReport()->RecordCount(), 4);
    EXPECT_EQ(m_preview->CRViewer1->PageCount(), 4);

    // The clicks go from page 1 to 2, 4, 3 and back to 1, so each button has to move the page to
    // pass. The name is compared too, which catches a page number that changes while the record
    // behind it does not.
    EXPECT_EQ(Click("nextPage"), (Shown{2, QStringLiteral("AYŞE")}));
    EXPECT_EQ(Click("lastPage"), (Shown{4, QStringLiteral("DERYA")}));
    EXPECT_EQ(Click("previousPage"), (Shown{3, QStringLiteral("CAN")}));
    EXPECT_EQ(Click("firstPage"), (Shown{1, QStringLiteral("ALİ")}));

    // Asking for the open window only brings it to the front.
    EXPECT_EQ(Forms::Show(QStringLiteral("PreCevap")), m_preview);
}

TEST_F(PreCevapTest, AGroupingShowsTheRowsWhoseColumnHoldsTheValueExactly) {
    const QString salon = QStringLiteral("Salon");
    // Both values carry characters with a meaning in SQL, quotes and a statement separator among
    // them. They must be matched as plain text.
    const QString apostrophe = QStringLiteral("O'NEİL 'A");
    const QString bracket = QStringLiteral("[B]\"; DROP TABLE AnaKod; --");
    AddSheet({{Ad, QStringLiteral("1")}, {salon, apostrophe}});
    AddSheet({{Ad, QStringLiteral("2")}, {salon, bracket}});
    AddSheet({{Ad, QStringLiteral("3")}, {salon, apostrophe}});
    // Differs from the first value only in upper and lower case, and must not appear in its group.
    AddSheet({{Ad, QStringLiteral("4")}, {salon, QStringLiteral("o'neil 'a")}});
    AddSheet({{Ad, QStringLiteral("5")}, {QStringLiteral("Kapama 2"), QStringLiteral("1")}});

    struct Case {
        QString field;
        QString value;
        QStringList names; // "Ad" of the rows shown, in the print table's order
    };
    // An empty field means no grouping, so the value is ignored and all five rows show. Names that
    // are no column give no rows at all, not the whole table.
    const Case cases[] = {
        {QString(), QStringLiteral("ignored"), {"1", "2", "3", "4", "5"}},
        {salon, apostrophe, {"1", "3"}},
        {salon, bracket, {"2"}},
        {salon, QStringLiteral("nobody"), {}},
        {QStringLiteral("Kapama 2"), QStringLiteral("1"), {"5"}},
        // No column of the print table: nothing is bound, and the window still opens.
        {QStringLiteral("Salon\" OR 1=1 --"), apostrophe, {}},
        {QStringLiteral("Kate9"), apostrophe, {}},
    };
    for (const Case& c : cases) {
        State().GroupField = c.field;
        State().GroupValue = c.value;
        ASSERT_TRUE(OpenPreview()) << c.field.toStdString();
        Report* report = m_preview->SheetReport();
        QStringList names;
        for (int r = 0; r < report->RecordCount(); ++r) {
            // Records count from 0 here, while the viewer's pages count from 1.
            report->SetCurrentRecord(r);
            names << report->Value(Object(QStringLiteral("Field3")));
        }
        EXPECT_EQ(names, c.names) << c.field.toStdString() << " = " << c.value.toStdString();
        EXPECT_EQ(m_preview->CRViewer1->PageCount(), c.names.size());
        m_preview->Close();
        // Deletion of the closed window is only posted. Sending these events now removes it before
        // the next case opens a new one; otherwise it would wait for an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The table and its five rows are still there, so the DROP TABLE inside a group value was
    // never run as a statement.
    EXPECT_EQ(ColumnOf(*m_db, QStringLiteral("AnaKod"), Ad).size(), 5);
}

// Two steps of loss: first the table is missing from an existing database, then the database file
// itself is gone. Opening must succeed in both.
TEST_F(PreCevapTest, WithoutADatabaseOrPrintTableTheWindowShowsNoSheet) {
    AddPupils({QStringLiteral("ALİ")});
    ASSERT_TRUE(m_db->DeleteTableDef(QStringLiteral("AnaKod")));
    ASSERT_TRUE(OpenPreview());
    EXPECT_EQ(m_preview->CRViewer1->PageCount(), 0);
    m_preview->Close();

    // Closed before the file is removed, because some platforms refuse to delete a file that is
    // still open.
    m_db->Close();
    ASSERT_TRUE(QFile::remove(m_folder.DatabasePath()));
    ASSERT_TRUE(OpenPreview());
    EXPECT_EQ(m_preview->CRViewer1->PageCount(), 0);
    EXPECT_EQ(m_preview->CRViewer1->ShownPage(), 0);
}

TEST_F(PreCevapTest, OnlyTheTextWindowsDataFieldsShowEachPlacedAndSizedByItsLatestRow) {
    AddPupils({QStringLiteral("ALİ")});

    // No text window: every data field is hidden, the barcode field too.
    ASSERT_TRUE(OpenPreview());
    EXPECT_EQ(FieldsShown(), QStringList());
    m_preview->Close();

    // The windows fill the field table from row 1 in this order. Two of them target the same
    // field, two carry refused sizes, and one has a fractional left edge that must survive
    // unrounded.
    AddTextWindow(Ad, 2000, 3000, 10);
    AddTextWindow(QStringLiteral("Barkod"), 120, 7020, 48);
    AddTextWindow(QStringLiteral("TC"), 850.5, 991, 12);
    AddTextWindow(Ad, 400, 500, 14);                        // the later window on "Ad" decides
    AddTextWindow(QStringLiteral("Numara"), 100, 200, 0);   // refused: the template's 10 points
    AddTextWindow(QStringLiteral("Ders1"), 100, 300, 5000); // refused: the template's 9 points
    AddCoding(QStringLiteral("Soyad"), 0);                  // a coding is no text window
    ASSERT_TRUE(OpenPreview());

    // "Field40" comes first although its window was added second, since the list follows the
    // section's own order.
    EXPECT_EQ(FieldsShown(), (QStringList{"Field40", "Field1", "Field2", "Field3", "Field13"}));
    struct Expected {
        const char* name;
        double left, top, size, height;
    };
    // The height follows the font at 22.1 twips per point: 14 points give 309.4 and 48 give
    // 1060.8. For the refused sizes it follows the template's size, so 10 points give 221 and 9
    // give 198.9.
    const Expected expected[] = {
        {"Field3", 400, 500, 14, 309.4},   {"Field40", 120, 7020, 48, 1060.8},
        {"Field1", 850.5, 991, 12, 265.2}, {"Field2", 100, 200, 10, 221},
        {"Field13", 100, 300, 9, 198.9},
    };
    for (const Expected& e : expected) {
        const ReportObject& field = Object(QString::fromLatin1(e.name));
        EXPECT_DOUBLE_EQ(field.Left(), e.left) << e.name;
        EXPECT_DOUBLE_EQ(field.Top(), e.top) << e.name;
        EXPECT_DOUBLE_EQ(field.Font().Size(), e.size) << e.name;
        // Heights are products with 22.1, which has no exact binary form, hence the tiny
        // tolerance.
        EXPECT_NEAR(field.Height(), e.height, 1e-9) << e.name;
    }
}

// The first opening leaves 24 and 14 points on a report object that is used again. The second must
// return to the template's 10 and 9, so a size that is merely left alone would fail.
TEST_F(PreCevapTest, ARefusedFontSizeFallsBackToTheTemplatesSizeNotAnEarlierOpeningsAndTheHeightFollows) {
    AddPupils({QStringLiteral("ALİ")});
    AddTextWindow(Ad, 400, 500, 24);
    AddTextWindow(QStringLiteral("Ders1"), 100, 300, 14);
    ASSERT_TRUE(OpenPreview());
    ASSERT_DOUBLE_EQ(Object(QStringLiteral("Field3")).Font().Size(), 24);
    m_preview->Close();

    // The next print job's sizes are refused: 0 and 5000 points.
    State().FieldTable[1][4] = 0;
    State().FieldTable[2][4] = 5000;
    ASSERT_TRUE(OpenPreview());
    const ReportObject& ad = Object(QStringLiteral("Field3"));
    EXPECT_DOUBLE_EQ(ad.Font().Size(), 10);
    EXPECT_NEAR(ad.Height(), 221, 1e-9);
    const ReportObject& ders = Object(QStringLiteral("Field13"));
    EXPECT_DOUBLE_EQ(ders.Font().Size(), 9);
    EXPECT_NEAR(ders.Height(), 198.9, 1e-9);
}

// Checks the drawn pixels instead of the field's properties, so an offset between layout and
// drawing would show.
TEST_F(PreCevapTest, TheTextWindowPrintsWhereItIsPlacedOnTheViewersPage) {
    AddSheet({{Ad, QStringLiteral("MMMMMMMM")}, {QStringLiteral("TC"), QStringLiteral("12345678901")}});
    AddTextWindow(Ad, 3000, 9000, 24);
    ASSERT_TRUE(OpenPreview());
    const QImage page = m_preview->CRViewer1->PageImage().convertToFormat(QImage::Format_RGB32);
    const double scale = page.width() / Report::PaperWidthTwips; // pixels per twip
    // Counts pixels darker than mid grey in a box given in twips. The corners are cut down to
    // whole pixels, and the right and bottom edges are left out.
    const auto darkIn = [&](double left, double top, double width, double height) {
        int dark = 0;
        for (int y = int(top * scale); y < int((top + height) * scale); ++y) {
            for (int x = int(left * scale); x < int((left + width) * scale); ++x) {
                dark += qGray(page.pixel(x, y)) < 128;
            }
        }
        return dark;
    };
    // The box is one line of 24 points high, 530.4 twips. The threshold of 50 only proves that
    // there is ink, not which letters were drawn.
    EXPECT_GT(darkIn(3000, 9000, 3000, 24 * 22.1), 50);
    // Nothing of "TC" at its template place, nor of "Ad" at its own.
    EXPECT_EQ(darkIn(240, 300, 4800, 1200), 0);
}

TEST_F(PreCevapTest, ThePhotoFrameShowsOnlyWithAPhotoArea) {
    AddPupils({QStringLiteral("ALİ")});
    // With a photo field, the sheets leave the frame as the preview set it.
    State().PictureFieldIndex = static_cast<std::int16_t>(Module1::FieldNumber(QStringLiteral("rezerve1")));
    struct Case {
        std::int16_t left, top, width, height;
        bool shown;
    };
    // The frame depends on the position, not the size: at 0,0 it stays hidden despite a full width
    // and height, while either a top of 500 or a left of 8000 alone is enough to show it.
    const Case cases[] = {
        {0, 0, 1500, 1800, false},
        {0, 500, 1500, 1800, true},
        {8000, 0, 2000, 2500, true},
    };
    for (const Case& c : cases) {
        State().PictureLeft = c.left;
        State().PictureTop = c.top;
        State().PictureWidth = c.width;
        State().PictureHeight = c.height;
        ASSERT_TRUE(OpenPreview());
        const ReportObject& frame = Object(QStringLiteral("Picture8"));
        EXPECT_EQ(!frame.Suppress(), c.shown) << c.left << "," << c.top;
        // A hidden frame's position and size are not checked, since nothing of them reaches the
        // page.
        if (c.shown) {
            EXPECT_EQ(frame.Left(), c.left);
            EXPECT_EQ(frame.Top(), c.top);
            EXPECT_EQ(frame.Width(), c.width);
            EXPECT_EQ(frame.Height(), c.height);
        }
        m_preview->Close();
    }
}

TEST_F(PreCevapTest, ClosurePicturesTakeTheHeightOfTheirRegionsAndKeepItWhereTheLengthIsNoNumber) {
    AddPupils({QStringLiteral("ALİ")});
    const double templateHeight = 2400;
    // Ten text windows put the codings from row 11 on; "Kapama 4" lands in row 28.
    for (int i = 0; i < 10; ++i) {
        AddTextWindow(Ad, 0, 0, 10);
    }
    // The last argument is the region's length as text. "5" and " 7 " count as numbers, the second
    // despite its blanks, while the empty text and "3x" do not and must leave the picture's height
    // alone.
    const int five = AddSheetRegion(QStringLiteral("D"), 10, 10, QStringLiteral("1"), QStringLiteral("5"));
    const int empty = AddSheetRegion(QStringLiteral("D"), 10, 20, QStringLiteral("1"), QString());
    const int text = AddSheetRegion(QStringLiteral("D"), 10, 30, QStringLiteral("1"), QStringLiteral("3x"));
    const int seven = AddSheetRegion(QStringLiteral("D"), 10, 40, QStringLiteral("1"), QStringLiteral(" 7 "));
    AddCoding(QStringLiteral("Kapama 2"), five);
    AddCoding(QStringLiteral("Kapama 1"), empty);
    AddCoding(QStringLiteral("Numara"), seven); // not a closure: passed over
    AddCoding(QStringLiteral("Kapama 3"), text);
    AddCoding(QStringLiteral("Kapama 6"), 900); // no such region
    // The five codings above take rows 11 to 15 and these twelve take 16 to 27, which leaves row
    // 28 for the next one. It shows that codings far down the table are still found.
    for (int i = 0; i < 12; ++i) {
        AddCoding(QStringLiteral("Numara"), seven);
    }
    AddCoding(QStringLiteral("Kapama 4"), seven); // row 28
    // Guards the row arithmetic above. If "Kapama 4" landed elsewhere, the checks on the pictures
    // would no longer test a late row.
    ASSERT_EQ(State().FieldTable[28][0].toDouble(), 37);
    // After the end of the list nothing counts.
    State().FieldTable[30][0] = 38;
    State().FieldTable[30][2] = five;
    ASSERT_TRUE(OpenPreview());

    struct Expected {
        const char* picture;
        double height;
    };
    // A picture is 240 twips high for each unit of its region's length: 5 gives 1200 and 7 gives
    // 1680. The others stay at the template's 2400.
    const Expected expected[] = {{"Picture3", 5 * 240.0},      {"Picture1", templateHeight},
                                 {"Picture4", templateHeight}, {"Picture7", templateHeight},
                                 {"Picture5", 7 * 240.0},      {"Picture6", templateHeight}};
    for (const Expected& e : expected) {
        EXPECT_EQ(Object(QString::fromLatin1(e.picture)).Height(), e.height) << e.picture;
    }
    m_preview->Close();

    // The next opening sets only what its own layout asks for: "Kapama 2" keeps its height.
    State().SheetMap.FmtLength[five] = QString();
    State().SheetMap.FmtLength[seven] = QStringLiteral("2");
    ASSERT_TRUE(OpenPreview());
    EXPECT_EQ(Object(QStringLiteral("Picture3")).Height(), 5 * 240.0);
    EXPECT_EQ(Object(QStringLiteral("Picture5")).Height(), 2 * 240.0);
}

// The open window has to keep two pages and a left edge of 1000, although the table already holds
// three new rows and the layout says 5000. Both appear only after closing and opening again.
TEST_F(PreCevapTest, APrintJobRunWhileTheWindowIsOpenChangesNeitherItsRowsNorItsLayoutUntilItOpensAnew) {
    AddPupils({QStringLiteral("ALİ"), QStringLiteral("AYŞE")});
    AddTextWindow(Ad, 1000, 1000, 10);
    ASSERT_TRUE(OpenPreview());
    PreCevap* first = m_preview;
    Report* report = first->SheetReport();

    // The print job rebuilds the print table on its own connection and changes the layout.
    std::unique_ptr<Dao::Recordset> printTable;
    ASSERT_TRUE(RebuildPrintTable(m_db.get(), printTable));
    AddPupils({QStringLiteral("YENİ1"), QStringLiteral("YENİ2"), QStringLiteral("YENİ3")});
    // Row 1 is the window on "Ad"; column 2 holds its left edge.
    State().FieldTable[1][2] = 5000;
    // Asking for the window again must return the same one without loading it a second time, or
    // the new rows would come in here.
    EXPECT_EQ(Forms::Show(QStringLiteral("PreCevap")), first);

    EXPECT_EQ(first->CRViewer1->PageCount(), 2);
    EXPECT_EQ(Click("lastPage"), (Shown{2, QStringLiteral("AYŞE")}));
    EXPECT_EQ(Object(QStringLiteral("Field3")).Left(), 1000);

    // "Çıkış" closes it; the report object stays, unbound.
    QTest::mouseClick(first->Picture2[7], Qt::LeftButton);
    // Until the posted deletion has run, the closed window could still be found by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::Loaded(QStringLiteral("PreCevap")), nullptr);
    // The report is reached through a pointer taken earlier, because the window that handed it out
    // no longer exists. It holds no rows now, and the same object serves the next opening.
    EXPECT_EQ(report->RecordCount(), 0);

    ASSERT_TRUE(OpenPreview());
    EXPECT_EQ(m_preview->SheetReport(), report);
    EXPECT_EQ(m_preview->CRViewer1->PageCount(), 3);
    EXPECT_EQ(Click("lastPage"), (Shown{3, QStringLiteral("YENİ3")}));
    EXPECT_EQ(Object(QStringLiteral("Field3")).Left(), 5000);
}

TEST_F(PreCevapTest, AnEmptyPreviewShowsAnEmptyAreaNotAnUnpaintedPage) {
    ASSERT_TRUE(OpenPreview()); // a print table without rows: a group value that matches nothing
    ReportViewer* viewer = m_preview->CRViewer1;
    const auto* label = viewer->findChild<QLabel*>(QStringLiteral("pageLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Sayfa 0 / 0"));
    auto* scroll = viewer->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Grabs the scroll area anew at each call, so the second count reflects the changed zoom. Only
    // pixels below grey 64 count, which lets a plain mid-grey background pass while a black,
    // unpainted page would not.
    const auto darkPixels = [&] {
        const QImage shot = scroll->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                dark += qGray(shot.pixel(x, y)) < 64;
            }
        }
        return dark;
    };
    EXPECT_EQ(darkPixels(), 0);

    // The viewer's buttons change nothing and break nothing.
    for (const char* name : {"firstPage", "previousPage", "nextPage", "lastPage"}) {
        auto* button = viewer->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
        // The button is disabled, so the click must do nothing; it is sent anyway to show that the
        // page stays at 0.
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Zooming and preparing to print both deal with a current page, and here there is none. The
    // checks below expect page 0 and an area that is still blank.
    viewer->SetZoom(200);
    viewer->PrepareToPrint();
    EXPECT_EQ(viewer->ShownPage(), 0);
    EXPECT_EQ(darkPixels(), 0);
}

TEST_F(PreCevapTest, TheViewerFillsTheWindowBelowTheToolbar) {
    ASSERT_TRUE(OpenPreview());
    // The window opens maximised, and a maximised window would not keep the sizes set below.
    m_preview->showNormal();
    const int toolbar = Forms::TwipsToPixels(PreCevap::ToolbarHeight);
    struct Case {
        int width, height, viewerHeight;
    };
    // The viewer gets what the toolbar leaves over: one pixel when the window is one pixel taller
    // than the toolbar, none when they are equal. At a height of 10 the difference would be
    // negative and must come out as 0.
    const Case cases[] = {{700, 500, 500 - toolbar}, {300, toolbar + 1, 1}, {300, toolbar, 0}, {300, 10, 0}};
    for (const Case& c : cases) {
        m_preview->resize(c.width, c.height);
        QApplication::processEvents();
        // A window system may refuse a requested size. Stopping here keeps such a refusal from
        // looking like a layout mistake.
        ASSERT_EQ(m_preview->size(), QSize(c.width, c.height));
        EXPECT_EQ(m_preview->Picture1->geometry(), QRect(0, 0, c.width, toolbar));
        EXPECT_EQ(m_preview->CRViewer1->geometry(), QRect(0, toolbar, c.width, c.viewerHeight)) << c.height;
    }
}

} // namespace

// The keys people page with, alongside the toolbar's buttons, wherever the focus stands in the
// window; the label keeps reading "Sayfa N / M".
TEST_F(PreCevapTest, PagesAndZoomsWithTheKeysPeopleExpect) {
    AddPupils(
        {QStringLiteral("ALİ"), QStringLiteral("AYŞE"), QStringLiteral("CAN"), QStringLiteral("DERYA")});
    ASSERT_TRUE(OpenPreview());
    // Key presses depend on the focus, which takes effect only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_preview));
    ReportViewer* viewer = m_preview->CRViewer1;
    const auto* label = viewer->findChild<QLabel*>(QStringLiteral("pageLabel"));
    ASSERT_NE(label, nullptr);
    // The steps start and end on page 1, so the same list can run again for the next control with
    // the focus. The repeated PageDown at page 4 and PageUp at page 1 check that paging stops at
    // the ends and does not wrap round.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString shown;
    } steps[] = {
        {Qt::Key_PageDown, Qt::NoModifier, QStringLiteral("Sayfa 2 / 4")},
        {Qt::Key_PageDown, Qt::NoModifier, QStringLiteral("Sayfa 3 / 4")},
        {Qt::Key_PageUp, Qt::NoModifier, QStringLiteral("Sayfa 2 / 4")},
        {Qt::Key_End, Qt::NoModifier, QStringLiteral("Sayfa 4 / 4")},
        {Qt::Key_PageDown, Qt::NoModifier, QStringLiteral("Sayfa 4 / 4")}, // no page after the last
        {Qt::Key_Home, Qt::NoModifier, QStringLiteral("Sayfa 1 / 4")},
        {Qt::Key_PageUp, Qt::NoModifier, QStringLiteral("Sayfa 1 / 4")},
        {Qt::Key_End, Qt::ControlModifier, QStringLiteral("Sayfa 4 / 4")},
        {Qt::Key_Home, Qt::ControlModifier, QStringLiteral("Sayfa 1 / 4")},
    };
    // The keys reach the window whichever of its controls has the focus.
    const QList<QWidget*> focused = {m_preview, viewer->findChild<QComboBox*>(QStringLiteral("zoom"))};
    for (QWidget* focus : focused) {
        focus->setFocus();
        for (const auto& step : steps) {
            QTest::keyClick(focus, step.key, step.modifiers);
            EXPECT_EQ(label->text(), step.shown) << focus->metaObject()->className() << " " << step.key;
            // Splits the label at blanks and takes the second part, so "Sayfa 2 / 4" gives 2.
            // Label and viewer must agree after each key.
            EXPECT_EQ(viewer->ShownPage(), label->text().section(u' ', 1, 1).toInt());
        }
        viewer->PageImage(); // the page is formatted when it is drawn
        EXPECT_EQ(m_preview->SheetReport()->Value(Object(QStringLiteral("Field3"))), QStringLiteral("ALİ"));
    }

    // The zoom values below are counted from the default, so the test stops here if the page keys
    // have moved it.
    ASSERT_EQ(viewer->Zoom(), ReportViewer::DefaultZoom);
    QTest::keyClick(m_preview, Qt::Key_Plus);
    EXPECT_EQ(viewer->Zoom(), 125);
    // The plus on the number pad arrives with the keypad modifier and must work like the one on
    // the main keys.
    QTest::keyClick(m_preview, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(viewer->Zoom(), 150);
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(m_preview, Qt::Key_Minus);
    }
    EXPECT_EQ(viewer->Zoom(), 50); // the smallest, however often pressed
    // The list beside the page has to follow a zoom made by key, not just one picked from the
    // list.
    EXPECT_EQ(viewer->findChild<QComboBox*>(QStringLiteral("zoom"))->currentText(), QStringLiteral("%50"));
    EXPECT_EQ(label->text(), QStringLiteral("Sayfa 1 / 4"));
}

// The wheel passing over the zoom list leaves the zoom as it was.
TEST_F(PreCevapTest, TheWheelOverTheZoomListChangesNothing) {
    AddPupils({QStringLiteral("ALİ")});
    ASSERT_TRUE(OpenPreview());
    // The zoom is set to a known value first, so that the check at the end has something definite
    // to compare with.
    m_preview->CRViewer1->SetZoom(150);
    const WheelOutcome outcome = TurnTheWheelOverEveryList(m_preview);
    // Makes sure a list was really tried; with none found, the check for no changes would pass
    // without testing anything.
    EXPECT_EQ(outcome.listsTried, 1);
    EXPECT_EQ(outcome.changed, QStringList());
    EXPECT_EQ(m_preview->CRViewer1->Zoom(), 150);
}

// A print job can hand over its own view of the table. The preview must read through that view,
// even when the table has been rebuilt by the time it opens.
TEST_F(PreCevapTest, ItShowsTheRowsThePrintJobHandedOverNotThoseStoredSince) {
    AddPupils({QStringLiteral("ALİ"), QStringLiteral("AYŞE")});
    AddTextWindow(Ad, 1000, 1000, 10);
    // The job's connection began reading the moment its rows were stored...
    auto view = Dao::OpenDatabase(m_folder.DatabasePath());
    ASSERT_TRUE(view && view->BeginSnapshot());
    // The count itself is not used. The call is made for the read, which fixes what this
    // connection sees before the table is rebuilt below.
    view->TableDefCount();
    // Ownership moves into the shared slot, from which the preview takes it at opening and leaves
    // it empty.
    Module1::PrintTableView() = std::move(view);
    // ...and another copy of the program stored its own roster before the preview opened.
    std::unique_ptr<Dao::Recordset> printTable;
    ASSERT_TRUE(RebuildPrintTable(m_db.get(), printTable));
    AddPupils({QStringLiteral("BAŞKA1"), QStringLiteral("BAŞKA2"), QStringLiteral("BAŞKA3")});

    ASSERT_TRUE(OpenPreview());
    EXPECT_FALSE(Module1::PrintTableView()) << "the preview took it";
    // The table now holds three other rows, so two pages ending with "AYŞE" can only come from the
    // view handed over.
    EXPECT_EQ(m_preview->CRViewer1->PageCount(), 2);
    EXPECT_EQ(Click("lastPage"), (Shown{2, QStringLiteral("AYŞE")}));
}

namespace {

class PreCevapJobsTest : public PreviewTest {
protected:
    // Dark pixels of the shown page within a box given in twips from the paper's corner.
    int DarkPixelsIn(double left, double top, double width, double height) {
        const QImage page = m_preview->CRViewer1->PageImage().convertToFormat(QImage::Format_RGB32);
        // The scale comes from the drawn page's own width, so a box in twips covers the same place
        // at any zoom.
        const double scale = page.width() / Report::PaperWidthTwips;
        int dark = 0;
        for (int y = int(top * scale); y < int((top + height) * scale); ++y) {
            for (int x = int(left * scale); x < int((left + width) * scale); ++x) {
                dark += Dark(page, x, y);
            }
        }
        return dark;
    }
};

// Both jobs draw on one report object, which could keep the written boxes of the longer job. The
// first writes five characters and the second two, so the boxes of positions 3 to 5 must end up
// empty.
TEST_F(PreCevapJobsTest, APrintJobWithFewerWrittenCharactersPrintsNoBoxOfTheJobBefore) {
    // "Numara" coded with its characters written over a "D" region at grid row 10, column 5: the
    // box of position j stands at left 240 (5 + j) - 450, top 240 x 11 - 75.
    const int region =
        AddSheetRegion(QStringLiteral("D"), 10, 5, QStringLiteral("0123456789"), QStringLiteral("5"));
    AddCoding(QStringLiteral("Numara"), region);
    State().CodingShowsText[1] = QStringLiteral("1");
    AddSheet({{QStringLiteral("Numara"), QStringLiteral("88888")}});
    ASSERT_TRUE(OpenPreview());
    m_preview->CRViewer1->SetZoom(200);
    // For position 1 the box starts at 240 x 6 - 450 = 990 across and 2565 down, and each further
    // position lies 240 to the right. The height of 221 is one line of 10 points.
    const auto boxInk = [&](int j) { return DarkPixelsIn(240.0 * (5 + j) - 450, 240.0 * 11 - 75, 240, 221); };
    for (int j = 1; j <= 5; ++j) {
        // This has to hold before the second job runs: if nothing had been written at positions 3
        // to 5, finding them empty later would prove nothing.
        ASSERT_GT(boxInk(j), 10) << "the first job writes position " << j;
    }
    Report* report = m_preview->SheetReport();
    m_preview->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next print job's layout writes two characters on the same report object.
    std::unique_ptr<Dao::Recordset> printTable;
    ASSERT_TRUE(RebuildPrintTable(m_db.get(), printTable));
    printTable.reset();
    // The region's length drops from 5 to 2, matching the two characters of the new row.
    State().SheetMap.FmtLength[region] = QStringLiteral("2");
    AddSheet({{QStringLiteral("Numara"), QStringLiteral("88")}});
    ASSERT_TRUE(OpenPreview());
    // Had a new report object been made, leftovers could not occur and the rest of the test would
    // be idle.
    ASSERT_EQ(m_preview->SheetReport(), report);
    m_preview->CRViewer1->SetZoom(200);
    for (int j = 1; j <= 2; ++j) {
        EXPECT_GT(boxInk(j), 10) << "position " << j;
    }
    for (int j = 3; j <= 5; ++j) {
        // No dark pixel at all is allowed here, while the boxes still in use need more than ten.
        EXPECT_EQ(boxInk(j), 0) << "the earlier job's box of position " << j;
    }
}

} // namespace
