/*
 * Holds the report that CevapKagit2Template::Create builds against literal tables of its fields,
 * sections, detail objects, places and pictures. SetUp creates a new report for each fixture test
 * and finds its detail section, and the tests reach single objects through that section by name.
 * Tests that need data first give the report a MemoryRowSource whose cells follow the order of
 * FieldNames, and only then read values or render pages. The last two tests stand outside the
 * fixture and check resource files: the closure bitmap, and the JSON template against a new run of
 * its generator.
 */
#include "sheetreport/CevapKagit2Template.h"
#include "platform/report/MemoryRowSource.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "shell/Module1.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both ends are included, so 166 to 315 gives 150 names.
QStringList Numbered(const QString& stem, int first, int last) {
    QStringList names;
    for (int i = first; i <= last; ++i) {
        names.append(stem + QString::number(i));
    }
    return names;
}

class CevapKagit2TemplateTest : public ::testing::Test {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so the tests can use m_report
    // and m_detail without checking them for null.
    void SetUp() override {
        QString error;
        m_report = CevapKagit2Template::Create(&error);
        ASSERT_NE(m_report, nullptr) << error.toStdString();
        m_detail = m_report->Section(QStringLiteral("D"));
        ASSERT_NE(m_detail, nullptr);
    }

    ReportObject& Object(const QString& name) const {
        ReportObject* object = m_detail->Object(name);
        EXPECT_NE(object, nullptr) << name.toStdString();
        return *object;
    }

    // The detail section's object names in their order.
    QStringList Names() const {
        QStringList names;
        // Objects are numbered from 1 and the last number equals the count, unlike the zero-based
        // lists they are compared with.
        for (int i = 1; i <= m_detail->ObjectCount(); ++i) {
            names.append(m_detail->Object(i)->Name());
        }
        return names;
    }

    std::unique_ptr<Report> m_report;
    // Points into the report that m_report owns and is valid only as long as that report lives.
    ReportSection* m_detail = nullptr;
};

TEST_F(CevapKagit2TemplateTest, DataDefinitionIsThePrintTablesColumnsInOrder) {
    // The order matters as much as the names, because the rows given to the report in other tests
    // hold their cells by position.
    const QStringList expected = {
        "TC",       "Numara",   "Ad",       "Soyad",    "Cins",     "Kate1",    "Kate2",    "Kate3",
        "Kate4",    "Kate5",    "Kate6",    "Kate7",    "Okul",     "Salon",    "Sira",     "Ders1",
        "Ders2",    "Ders3",    "Ders4",    "Ders5",    "Ders6",    "Ders1k",   "Ders2k",   "Ders3k",
        "Ders4k",   "Ders5k",   "Ders6k",   "Adres",    "eposta",   "rezerve1", "rezerve2", "rezerve3",
        "rezerve4", "rezerve5", "rezerve6", "rezerve7", "rezerve8", "rezerve9", "Kapama1",  "Kapama2",
        "Kapama3",  "Kapama4",  "Kapama5",  "Kapama6",  "Barkodu"};
    EXPECT_EQ(m_report->Name(), QStringLiteral("CevapKagit2"));
    EXPECT_EQ(m_report->TableName(), QStringLiteral("AnaKod"));
    ASSERT_EQ(m_report->FieldNames(), expected);
    for (int i = 0; i < expected.size(); ++i) {
        const QString& name = expected[i];
        // Three sizes cover the 45 columns: 1 for the six closures, 255 for Adres and eposta, and
        // 50 for the remaining 37.
        const int size = name.startsWith(QStringLiteral("Kapama"))                               ? 1
                         : (name == QStringLiteral("Adres") || name == QStringLiteral("eposta")) ? 255
                                                                                                 : 50;
        EXPECT_EQ(m_report->FieldSize(i), size) << name.toStdString();
    }
}

TEST_F(CevapKagit2TemplateTest, OnlyTheDetailSectionPrints) {
    struct Case {
        const char* name;
        const char* shortName;
        double height;
        bool hidden;
    };
    const Case cases[] = {{"Section1", "RH", 600, true},
                          {"Section2", "PH", 226, true},
                          {"Section3", "D", 11070, false},
                          {"Section4", "RF", 600, true},
                          {"Section5", "PF", 600, true}};
    ASSERT_EQ(m_report->SectionCount(), 5);
    for (int i = 0; i < 5; ++i) {
        // Sections count from 1 and the table from 0, hence the shift by one.
        const ReportSection* section = m_report->Section(i + 1);
        EXPECT_EQ(section->Name(), QString::fromLatin1(cases[i].name));
        EXPECT_EQ(section->ShortName(), QString::fromLatin1(cases[i].shortName));
        EXPECT_EQ(section->Height(), cases[i].height);
        EXPECT_EQ(section->Suppress(), cases[i].hidden) << cases[i].name;
        // A hidden section must also hold no objects, so showing it by mistake would add empty
        // space but print nothing of its own.
        EXPECT_EQ(section->ObjectCount() > 0, !cases[i].hidden) << cases[i].name;
    }
    // A section is found by its long name as well as its short one, and both must lead to the same
    // object, not to equal copies.
    EXPECT_EQ(m_report->Section(QStringLiteral("Section3")), m_detail);
}

TEST_F(CevapKagit2TemplateTest, DetailObjectsStandInTheirOrder) {
    // Names alone would not show a changed order, so the whole sequence is spelled out. Its runs
    // follow neither the kind nor the number of the objects: Field40 comes first, and the texts
    // from 166 on are split, with 316 to 390 near the end.
    QStringList expected{QStringLiteral("Field40")};
    expected += Numbered(QStringLiteral("Text"), 166, 315);
    // Field6 stands before Field5, so this run is listed by hand and not built by Numbered.
    for (int n : {1, 2, 3, 4, 6, 5}) {
        expected.append(QStringLiteral("Field%1").arg(n));
    }
    expected += Numbered(QStringLiteral("Field"), 7, 18);
    expected += Numbered(QStringLiteral("Field"), 23, 27);
    expected += Numbered(QStringLiteral("Field"), 19, 22);
    expected.append(QStringLiteral("Text36"));
    expected += Numbered(QStringLiteral("Text"), 31, 35);
    expected += Numbered(QStringLiteral("Field"), 34, 39);
    expected += Numbered(QStringLiteral("Text"), 50, 119);
    expected.append(QStringLiteral("Field33"));
    expected.append(QStringLiteral("Picture1"));
    expected += Numbered(QStringLiteral("Picture"), 3, 7);
    expected += Numbered(QStringLiteral("Text"), 316, 390);
    expected += Numbered(QStringLiteral("Field"), 28, 32);
    expected.append(QStringLiteral("Picture8"));
    // The sequence has 348 names: 301 texts, 40 fields and 7 pictures. There is no Picture2.
    EXPECT_EQ(Names(), expected);
}

TEST_F(CevapKagit2TemplateTest, EachGroupHasItsKindSizeFontTextAndVisibility) {
    // Objects that share all their attributes are checked as one group. A null font marks the
    // picture groups, for which the font checks are skipped.
    struct Group {
        QStringList names;
        ObjectKind kind;
        double width, height;
        const char* font;
        double points;
        bool bold;
        const char* charset;
        const char* text;
        bool hidden;
    };
    // The marks are 225 objects in two separate runs of the section's order, but one group here,
    // as they differ only in place.
    const QStringList marks = Numbered(QStringLiteral("Text"), 166, 390);
    const QStringList boxes = Numbered(QStringLiteral("Text"), 50, 119);
    const QStringList squares = Numbered(QStringLiteral("Text"), 31, 36);
    const QStringList closures =
        QStringList{QStringLiteral("Picture1")} + Numbered(QStringLiteral("Picture"), 3, 7);
    const auto fields = [](std::initializer_list<int> numbers) {
        QStringList names;
        for (int n : numbers) {
            names.append(QStringLiteral("Field%1").arg(n));
        }
        return names;
    };
    const Group groups[] = {
        {marks, ObjectKind::Text, 240, 300, "Wingdings", 14, true, "symbol", "l", false},
        {boxes, ObjectKind::Text, 240, 221, "Courier New", 11, true, "turkish", "", false},
        {squares, ObjectKind::Text, 1380, 1700, "Wingdings", 96, true, "symbol", "n", true},
        {closures, ObjectKind::Picture, 1380, 2400, nullptr, 0, false, nullptr, "", true},
        {{QStringLiteral("Picture8")},
         ObjectKind::Picture,
         2836,
         2836,
         nullptr,
         0,
         false,
         nullptr,
         "",
         false},
        {fields({1, 2, 3, 5, 7, 8, 9, 11, 12, 23, 24, 25, 26, 27, 28, 29, 30, 32}), ObjectKind::Field, 4800,
         221, "Arial", 10, true, "turkish", "", false},
        {fields({4}), ObjectKind::Field, 4800, 221, "Arial", 10, true, "turkish", "", true},
        {fields({6}), ObjectKind::Field, 11160, 221, "Arial", 10, true, "turkish", "", false},
        {fields({10}), ObjectKind::Field, 2400, 238, "Arial", 10, true, "turkish", "", false},
        {fields({31}), ObjectKind::Field, 9600, 238, "Arial", 10, true, "turkish", "", false},
        {fields({13, 14, 15, 16, 17, 18}), ObjectKind::Field, 1418, 216, "Arial", 9, true, "turkish", "",
         false},
        {fields({19, 20, 21, 22}), ObjectKind::Field, 4800, 221, "Arial", 10, false, "turkish", "", false},
        {fields({33}), ObjectKind::Field, 4080, 226, "Times New Roman", 10, false, "western", "", false},
        {fields({34, 35, 36, 37, 38, 39}), ObjectKind::Field, 795, 221, "Arial", 10, false, "turkish", "",
         false},
        {fields({40}), ObjectKind::Field, 10800, 2820, "Code 128", 48, false, "symbol", "", false},
    };
    // Gathers the names that were checked. Its size is compared with the section's object count at
    // the end, so an object added to the template without an entry in the table above makes the
    // test fail.
    QSet<QString> covered;
    for (const Group& group : groups) {
        for (const QString& name : group.names) {
            SCOPED_TRACE(name.toStdString());
            covered.insert(name);
            const ReportObject& object = Object(name);
            EXPECT_EQ(object.Kind(), group.kind);
            EXPECT_EQ(object.Width(), group.width);
            EXPECT_EQ(object.Height(), group.height);
            EXPECT_EQ(object.Suppress(), group.hidden);
            EXPECT_EQ(object.Text(), QString::fromLatin1(group.text));
            if (group.font) {
                EXPECT_EQ(object.Font().Name(), QString::fromLatin1(group.font));
                EXPECT_EQ(object.Font().Size(), group.points);
                EXPECT_EQ(object.Font().Bold(), group.bold);
                EXPECT_FALSE(object.Font().Italic());
                EXPECT_EQ(object.Font().Charset(), QString::fromLatin1(group.charset));
            }
        }
    }
    EXPECT_EQ(covered.size(), m_detail->ObjectCount()); // every object is in exactly one group
}

TEST_F(CevapKagit2TemplateTest, DataFieldNShowsTheNthFieldOfTheMasterList) {
    // One record whose every column holds its own field's name.
    QStringList row = m_report->FieldNames();
    m_report->SetDataSource(std::make_shared<MemoryRowSource>(QList<QStringList>{row}));
    // Values are read from the current record, so it has to be selected before the loop. Records
    // count from 0.
    ASSERT_TRUE(m_report->SetCurrentRecord(0));
    const QStringList& master = Module1::MasterFieldList();
    ASSERT_EQ(master.size(), 40);
    for (int n = 1; n <= 40; ++n) {
        // The print table writes the closures without the blank and the barcode as "Barkodu".
        QString expected = master[n - 1];
        expected.remove(u' ');
        if (expected == QStringLiteral("Barkod")) {
            expected = QStringLiteral("Barkodu");
        }
        EXPECT_EQ(m_report->Value(Object(QStringLiteral("Field%1").arg(n))), expected) << n;
    }
    // Shows that the number follows the master list and not the table: rezerve9 is entry 33 of the
    // list but column 38 of the table, and a field bound by column position would show rezerve4
    // here.
    EXPECT_EQ(m_report->Value(Object(QStringLiteral("Field33"))), QStringLiteral("rezerve9"));
}

TEST_F(CevapKagit2TemplateTest, DefaultPlacesLieOnThePageAndNoTwoMarksOrBoxesShareOne) {
    struct Place {
        const char* name;
        double left, top;
    };
    // Mostly the first and last object of a run, with each closure picture and square listed
    // singly. The objects between them are covered by the step and overlap checks below.
    const Place anchors[] = {
        {"Field40", 120, 7020},   {"Text166", 480, 8220},   {"Text236", 7200, 4200},
        {"Text316", 3480, 8280},  {"Text390", 11400, 4680}, {"Text50", 5400, 2400},
        {"Text77", 5880, 2400},   {"Text105", 6360, 2400},  {"Field1", 240, 360},
        {"Field22", 240, 6540},   {"Field34", 240, 6840},   {"Field39", 240, 7860},
        {"Field33", 6000, 1800},  {"Field28", 6000, 240},   {"Field32", 6000, 1200},
        {"Picture8", 8760, 240},  {"Text36", 10440, 9180},  {"Text31", 5640, 9180},
        {"Text32", 6480, 9060},   {"Text33", 7560, 9060},   {"Text34", 8520, 9180},
        {"Text35", 9480, 9300},   {"Picture1", 6840, 2280}, {"Picture3", 7200, 2640},
        {"Picture4", 7680, 3000}, {"Picture5", 8640, 2280}, {"Picture6", 9000, 2520},
        {"Picture7", 9360, 2880},
    };
    for (const Place& place : anchors) {
        const ReportObject& object = Object(QString::fromLatin1(place.name));
        EXPECT_EQ(object.Left(), place.left) << place.name;
        EXPECT_EQ(object.Top(), place.top) << place.name;
    }

    // Within a column the boxes run downwards in steps of 240, the middle column with one of 360.
    for (const auto& [first, last, wide] : {std::tuple{50, 76, 0}, {77, 104, 1}, {105, 119, 0}}) {
        // With 26 steps of 240 the first column runs from 2400 down to 8640. The middle one has 27
        // steps, one of them 360, and ends at 2400 + 26 * 240 + 360 = 9000; the third has 14 and
        // ends at 5760. The count of wide steps fixes how many there are, not where the wide one
        // lies.
        int wideSteps = 0;
        for (int n = first + 1; n <= last; ++n) {
            const double step = Object(QStringLiteral("Text%1").arg(n)).Top() -
                                Object(QStringLiteral("Text%1").arg(n - 1)).Top();
            EXPECT_TRUE(step == 240 || step == 360) << n;
            wideSteps += step == 360;
        }
        EXPECT_EQ(wideSteps, wide) << first;
    }

    // Boxes and marks go into one set, so a box may not share its place with a mark either. Only
    // equal corners are caught, not objects that partly overlap.
    QSet<QPair<double, double>> taken;
    for (const QString& name :
         Numbered(QStringLiteral("Text"), 50, 119) + Numbered(QStringLiteral("Text"), 166, 390)) {
        const ReportObject& object = Object(name);
        EXPECT_FALSE(taken.contains({object.Left(), object.Top()})) << name.toStdString();
        taken.insert({object.Left(), object.Top()});
    }
    for (int i = 1; i <= m_detail->ObjectCount(); ++i) {
        const ReportObject& object = *m_detail->Object(i);
        EXPECT_GE(object.Left(), 0) << object.Name().toStdString();
        EXPECT_GE(object.Top(), 0) << object.Name().toStdString();
        // A box may run over the paper's edge (Field31 is 9600 wide at 6000), but it starts on it.
        EXPECT_LT(object.Left(), Report::PaperWidthTwips) << object.Name().toStdString();
        EXPECT_LT(object.Top(), Report::PaperHeightTwips) << object.Name().toStdString();
    }
}

TEST_F(CevapKagit2TemplateTest, PicturesStartAsBlankWhiteBitmaps) {
    for (const char* name :
         {"Picture1", "Picture3", "Picture4", "Picture5", "Picture6", "Picture7", "Picture8"}) {
        const Picture& picture = Object(QString::fromLatin1(name)).CurrentPicture();
        ASSERT_FALSE(picture.IsNull()) << name;
        EXPECT_EQ(picture.Width(), 189);
        EXPECT_EQ(picture.Height(), 189);
        // Pixel 94 is the exact middle of 189. All seven bitmaps have this size, though the
        // objects that show them measure 1380 by 2400 or 2836 by 2836 twips.
        EXPECT_EQ(picture.Image().pixelColor(94, 94), QColor(Qt::white));
    }
}

TEST_F(CevapKagit2TemplateTest, TheFirstSheetLooksLikeEveryLaterOne) {
    QStringList row = m_report->FieldNames();
    // Both records are the same, so any difference between the two pages comes from the layout and
    // not from the data.
    m_report->SetDataSource(std::make_shared<MemoryRowSource>(QList<QStringList>{row, row}));
    ASSERT_EQ(m_report->PageCount(), 2);
    QList<QImage> pages;
    for (int page = 0; page < 2; ++page) {
        QImage image(595, 842, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        m_report->RenderPage(page, painter, QRectF(0, 0, 595, 842));
        // Ends the painting before the image is stored, so the copy in the list is the finished
        // page.
        painter.end();
        pages.append(image);
    }
    EXPECT_EQ(pages[0], pages[1]);
    // The first mark stands at its default place from the paper's corner: nothing above pushes
    // the detail section down.
    const double scale = 595.0 / Report::PaperWidthTwips;
    // The sample point is the middle of Text166: its place 480, 8220 plus half its size of 240 by
    // 300, which is 600, 8370 in twips. One scale, taken from the width, serves both directions.
    EXPECT_NE(pages[0].pixelColor(int((480 + 120) * scale), int((8220 + 150) * scale)), QColor(Qt::white));
}

TEST(ClosureBitmap, IsASmallSolidBlackBitmap) {
    const QString path = QStringLiteral(SORVINTA_SOURCE_DIR "/resources/bualani.bmp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every Windows bitmap file begins with these two letters, so another image format saved under
    // the same name is noticed.
    EXPECT_TRUE(file.read(2) == "BM");
    EXPECT_LT(file.size(), 1024);
    const std::optional<Picture> picture = Picture::Load(path);
    ASSERT_TRUE(picture);
    for (int y = 0; y < picture->Height(); ++y) {
        for (int x = 0; x < picture->Width(); ++x) {
            // A fatal assertion, so a wrong picture is reported once, with its first bad pixel,
            // and not once for every pixel.
            ASSERT_EQ(picture->Image().pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
        }
    }
}

TEST(CevapKagit2Json, IsWhatItsGeneratorWrites) {
    // Nobody edits the one and forgets the other.
    const QString python = QStringLiteral("/usr/bin/python3");
    // On a machine without the interpreter the test is skipped and not failed, so a pass there
    // says nothing about the two files agreeing.
    if (!QFile::exists(python)) {
        GTEST_SKIP() << "needs /usr/bin/python3 to run the template's generator";
    }
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("CevapKagit2.json"));
    QProcess generator;
    generator.start(
        python, {QStringLiteral(SORVINTA_SOURCE_DIR "/resources/make-answer-sheet-template.py"), written});
    // Returns false when the generator did not start as well as when it takes longer than 20
    // seconds.
    ASSERT_TRUE(generator.waitForFinished(20000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    QFile fresh(written);
    QFile committed(QStringLiteral(SORVINTA_SOURCE_DIR "/resources/CevapKagit2.json"));
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    ASSERT_TRUE(committed.open(QIODevice::ReadOnly));
    // The comparison is byte for byte, so a change in spacing or key order fails as much as a
    // changed value. Testing the equality as a plain truth value keeps both file contents out of
    // the failure message.
    EXPECT_TRUE(fresh.readAll() == committed.readAll());
}

} // namespace
