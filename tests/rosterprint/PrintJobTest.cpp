/*
 * Runs PreparePrintJob on the shipped database and checks what it leaves behind: the program-wide
 * state in Module1::State() and the rows of the Sabit, Sabit3 and AnaKod tables. A typical test
 * stores a layout with StoreLayout, sets up state and choices, calls Run, then reads FieldTable
 * through Cells or AllRows, or reads the tables back. In FieldTable the text windows come first
 * and the codings start in the row after TextWindowCount, so a test that looks at those rows sets
 * the count before Run.
 */
#include "rosterprint/PrintJob.h"
#include "ValuePrinters.h"

#include "rosterprint/PrintTable.h"

#include "LayoutFolder.h"
#include "designer/GoToStep2.h"
#include "designer/LayoutStore.h"
#include "designer/SchemaSetup.h"

#include "platform/dao/Recordset.h"
#include "platform/excel/Workbook.h"

#include <gtest/gtest.h>
#include <ostream>

// Failures show the texts, not their bytes.

namespace {

const QString Code = QStringLiteral("001");

// Positions are texts in centimetres, as a user types them, because the job has to parse them
// itself.
struct TextWindow {
    const char* field;
    const char* left;
    const char* top;
};
struct Coding {
    const char* field;
    const char* region;
};

// The shipped database after Step 1's set-up, a form type 001 to print, and the Step 2 window's
// connection and Sabit recordset as the print job gets them.
class PrintJobTest : public ShippedDatabaseTest {
protected:
    // The state outlives a single test, so it is reset before the form type is set; the other
    // order could lose the code. The schema set-up runs before Sabit is opened, so the recordset
    // sees the finished table.
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        RunSchemaSetup(m_db.get());
        Module1::ResetState();
        State().FormTypeCode = Code;
        m_sabit = m_db->OpenRecordset(QStringLiteral("Sabit"));
        ASSERT_TRUE(m_sabit);
    }
    // Leaves nothing in the shared state for tests that run later in the same process.
    void TearDown() override { Module1::ResetState(); }

    static Module1::PrintJobState& State() { return Module1::State(); }

    // Stores (or replaces) the Sabit row of code as Step 1's save leaves it.
    void StoreLayout(const QString& code, std::initializer_list<TextWindow> windows,
                     std::initializer_list<Coding> codings) {
        auto sabit = m_db->OpenRecordset(QStringLiteral("Sabit"));
        ASSERT_TRUE(sabit);
        sabit->SetIndex(QStringLiteral("Sec_Kod"));
        // An empty table is not searched at all. A found row is edited in place and otherwise one
        // is added, so storing the same code twice still leaves one row.
        const bool found =
            sabit->RecordCount() > 0 && sabit->Seek(QStringLiteral("="), Variant(code)) && !sabit->NoMatch();
        ASSERT_TRUE(found ? sabit->Edit() : sabit->AddNew());
        ASSERT_TRUE(sabit->Fields(0).SetValue(Variant(code)));
        // All names are blanked first, so that a replaced layout with fewer entries keeps none of
        // the old ones. Old positions and regions stay in the unnamed slots; the job must not pick
        // them up.
        for (int k = 1; k <= 20; ++k) {
            sabit->Fields(QStringLiteral("WindowField%1").arg(k)).SetValue(Variant(QString()));
        }
        for (int k = 1; k <= 18; ++k) {
            sabit->Fields(QStringLiteral("CodingField%1").arg(k)).SetValue(Variant(QString()));
        }
        int k = 0;
        for (const TextWindow& window : windows) {
            ++k;
            ASSERT_TRUE(
                sabit->Fields(QStringLiteral("WindowField%1").arg(k)).SetValue(Variant(window.field)));
            ASSERT_TRUE(sabit->Fields(QStringLiteral("WindowLeft%1").arg(k)).SetValue(Variant(window.left)));
            ASSERT_TRUE(sabit->Fields(QStringLiteral("WindowTop%1").arg(k)).SetValue(Variant(window.top)));
        }
        // Codings are numbered from 1 again in columns of their own; their place behind the text
        // windows is worked out only by the job.
        k = 0;
        for (const Coding& coding : codings) {
            ++k;
            ASSERT_TRUE(
                sabit->Fields(QStringLiteral("CodingField%1").arg(k)).SetValue(Variant(coding.field)));
            ASSERT_TRUE(
                sabit->Fields(QStringLiteral("CodingRegion%1").arg(k)).SetValue(Variant(coding.region)));
        }
        ASSERT_TRUE(sabit->Update());
    }

    // Without a roster the job prepares the layout and the choices but has no rows to import. The
    // recordset handed over is the one from SetUp, while StoreLayout writes through another, so
    // the job has to find rows stored after its recordset was opened.
    void Run(const PrintJobChoices& choices = {}, Excel::Recordset* roster = nullptr) {
        PreparePrintJob(m_db.get(), m_sabit.get(), roster, m_printTable, choices, State());
    }

    // Columns 0 to 3 and 5 of a FieldTable row, "field left top" style; a cell that is not a
    // number shows as "?".
    static QString Cells(int row) {
        // Column 4, the font size, is left out here because it depends on Sabit2 and not on the
        // layout row; the font tests read it directly.
        const auto& cells = State().FieldTable[static_cast<std::size_t>(row)];
        QStringList texts;
        for (int column : {0, 1, 2, 3, 5}) {
            const Variant& cell = cells[static_cast<std::size_t>(column)];
            texts << (cell.isNumber() ? cell.toText() : QStringLiteral("?"));
        }
        return texts.join(u' ');
    }
    // Every row 1 to 40 of FieldTable by Cells().
    static QStringList AllRows() {
        QStringList rows;
        for (int row = 1; row <= 40; ++row) {
            rows << Cells(row);
        }
        return rows;
    }

    // Both recordsets are destroyed before the inherited m_db, whose connection they were opened
    // on. The job fills m_printTable when it imports a roster.
    std::unique_ptr<Dao::Recordset> m_sabit;
    std::unique_ptr<Dao::Recordset> m_printTable;
};

// The expected Cells() of a text-window row and of a coding row.
QString Window(const char* field, double left, double top) {
    // The order is that of Cells(): field number, 0, left, top, 0. arg() writes a double with six
    // significant digits, which is enough for 1984.5 but not for 566716.5, so the test of odd
    // edges compares numbers and not these texts.
    return QStringLiteral("%1 0 %2 %3 0")
        .arg(Module1::FieldNumber(QString::fromUtf8(field)))
        .arg(left)
        .arg(top);
}
// A coding keeps its region in column 2, where a text window has its left edge, and has 0 for the
// top.
QString CodingRow(const char* field, double region) {
    return QStringLiteral("%1 0 %2 0 0").arg(Module1::FieldNumber(QString::fromUtf8(field))).arg(region);
}
const QString Empty = QStringLiteral("0 0 0 0 0");

} // namespace

TEST_F(PrintJobTest, AFullLayoutFillsTwentyTextWindowRowsThenEighteenCodingRows) {
    const QStringList& fields = Module1::MasterFieldList();
    auto sabit = m_db->OpenRecordset(QStringLiteral("Sabit"));
    ASSERT_TRUE(sabit->AddNew());
    sabit->Fields(0).SetValue(Variant(Code));
    for (int k = 1; k <= 20; ++k) {
        // The list counts from 0 and the slots from 1, so window k gets field number k, and coding
        // k below gets field number 20 + k. The expected rows therefore number the fields 1 to 38
        // in order.
        sabit->Fields(QStringLiteral("WindowField%1").arg(k)).SetValue(Variant(fields[k - 1]));
        sabit->Fields(QStringLiteral("WindowLeft%1").arg(k)).SetValue(Variant(QString::number(k)));
        sabit->Fields(QStringLiteral("WindowTop%1").arg(k)).SetValue(Variant(QStringLiteral("2")));
    }
    for (int k = 1; k <= 18; ++k) {
        sabit->Fields(QStringLiteral("CodingField%1").arg(k)).SetValue(Variant(fields[20 + k - 1]));
        sabit->Fields(QStringLiteral("CodingRegion%1").arg(k)).SetValue(Variant(QString::number(10 * k)));
    }
    ASSERT_TRUE(sabit->Update());
    State().TextWindowCount = 20;

    Run();

    QStringList expected;
    for (int k = 1; k <= 20; ++k) {
        // A left edge of k cm becomes 567 * k - 567, so window 1 is at 0 and window 3 at 1134. The
        // top of 2 cm becomes 2 * 567 - 710 = 424.
        expected << QStringLiteral("%1 0 %2 424 0").arg(k).arg(567 * k - 567);
    }
    for (int k = 1; k <= 18; ++k) {
        expected << QStringLiteral("%1 0 %2 0 0").arg(20 + k).arg(10 * k);
    }
    // 20 text windows and 18 codings fill 38 of the 40 rows.
    expected << Empty << Empty;
    EXPECT_EQ(AllRows(), expected);
}

TEST_F(PrintJobTest, TextWindowEdgesBecomeTwipsFromTheStoredCentimetres) {
    // A centimetre counts as 567 twips; 567 is then taken off the left edge and 710 off the top.
    // "2,5" gives 1417.5 - 567 = 850.5 and "3" gives 1701 - 710 = 991. "1,2,3" is read as 1.2,
    // giving 680.4 - 710 = -29.6.
    const struct {
        const char* left;
        const char* top;
        double leftTwips;
        double topTwips;
    } cases[] = {
        {"2,5", "3", 850.5, 991},               // a decimal comma
        {"", "", -567, -710},                   // nothing stored is 0 cm
        {"1.000,5", "0,25", 566716.5, -568.25}, // full stops are thousands separators
        {"1,5 cm", "abc", 283.5, -710},         // the leading number only
        {"-1", "1,2,3", -1134, -29.6},          // only the first comma counts
    };
    State().TextWindowCount = 5;
    StoreLayout(Code,
                {{"Ad", cases[0].left, cases[0].top},
                 {"Soyad", cases[1].left, cases[1].top},
                 {"TC", cases[2].left, cases[2].top},
                 {"Okul", cases[3].left, cases[3].top},
                 {"Salon", cases[4].left, cases[4].top}},
                {});

    Run();

    int row = 0;
    for (const auto& c : cases) {
        ++row;
        const auto& cells = State().FieldTable[static_cast<std::size_t>(row)];
        // The small tolerance is for values such as 680.4 that have no exact binary form.
        EXPECT_NEAR(cells[2].toDouble(), c.leftTwips, 1e-9) << c.left;
        EXPECT_NEAR(cells[3].toDouble(), c.topTwips, 1e-9) << c.top;
    }
}

TEST_F(PrintJobTest, AWindowWithoutFieldEndsTheTextWindowsAndNamesAreTrimmed) {
    State().TextWindowCount = 3;
    StoreLayout(Code, {{" Ad ", "2", "2"}, {"", "3", "3"}, {"Soyad", "4", "4"}},
                {{" TC", "7"}, {"", "8"}, {"Cins", "9"}});

    Run();

    // The blank second window ends the list, so Soyad is not loaded although the count is 3. The
    // codings still start in row 4, after the count and not after the last window loaded. The
    // blank second coding ends that list in the same way, so Cins is missing too.
    QStringList expected{Window("Ad", 567, 424), Empty, Empty, CodingRow("TC", 7)};
    while (expected.size() < 40) {
        expected << Empty;
    }
    EXPECT_EQ(AllRows(), expected);
}

TEST_F(PrintJobTest, EveryJobClearsTheRowsThatAnEarlierOneOrTheHandOverFilled) {
    // The hand-over's form: field names as text.
    State().TextWindowCount = 1;
    // Text in every cell makes a forgotten one visible: Cells would show it as "?".
    for (int row = 1; row <= 40; ++row) {
        for (Variant& cell : State().FieldTable[static_cast<std::size_t>(row)]) {
            cell = Variant("Ad");
        }
    }
    StoreLayout(Code, {{"Ad", "2", "2"}}, {{"TC", "1"}, {"Numara", "2"}, {"Cins", "3"}});
    Run();
    EXPECT_EQ(Cells(4), CodingRow("Cins", 3));
    EXPECT_EQ(Cells(5), Empty);

    // The first job filled rows 2 to 4 with codings and this one needs only row 2, so rows 3 and 4
    // must go back to zeros. The blanked slots still hold the regions 2 and 3 in the database.
    StoreLayout(Code, {{"Ad", "2", "2"}}, {{"Soyad", "5"}});
    Run();

    QStringList expected{Window("Ad", 567, 424), CodingRow("Soyad", 5)};
    while (expected.size() < 40) {
        expected << Empty;
    }
    EXPECT_EQ(AllRows(), expected);
}

TEST_F(PrintJobTest, CodingsStartAfterTheHandedOverTextWindowsWhateverTheStoredLayoutHolds) {
    // Step 1 handed over three text windows; the stored layout still has five.
    State().TextWindowCount = 3;
    StoreLayout(
        Code,
        {{"Ad", "2", "2"}, {"Soyad", "2", "3"}, {"TC", "2", "4"}, {"Okul", "2", "5"}, {"Salon", "2", "6"}},
        {{"Numara", "12"}});

    Run();

    // The third window is the last one kept, with its top at 4 * 567 - 710 = 1558. Row 4 belongs
    // to the first coding, not to the stored fourth window, Okul.
    EXPECT_EQ(Cells(3), Window("TC", 567, 1558));
    EXPECT_EQ(Cells(4), CodingRow("Numara", 12));
    // The fifth window's edge would read as the region of a second coding.
    EXPECT_EQ(Cells(5), Empty);
}

TEST_F(PrintJobTest, AStoredNameThatIsNoFieldLeavesItsRowEmpty) {
    State().TextWindowCount = 2;
    StoreLayout(Code, {{"Soyadı", "2", "2"}, {"Ad", "3", "2"}}, {{"TC", "4"}, {"Sınıf", "5"}, {"Cins", "6"}});

    Run();

    EXPECT_EQ(Cells(1), Empty);
    // An unknown name does not end the text windows as a blank one does: the next window is loaded
    // into its own row, here at 3 * 567 - 567 = 1134.
    EXPECT_EQ(Cells(2), Window("Ad", 1134, 424));
    EXPECT_EQ(Cells(3), CodingRow("TC", 4));
    EXPECT_EQ(Cells(4), Empty);
    // Codings differ: the unknown name in row 4 also ends their list, so Cins does not reach row
    // 5.
    EXPECT_EQ(Cells(5), Empty);
}

TEST_F(PrintJobTest, OffsetsAreStoredAsTypedAndSetInTwipsWithoutBias) {
    StoreLayout(Code, {}, {});
    // Differs from the offset typed below, so the last check can tell whether the job overwrote
    // it.
    State().TopOffsetText = Variant("9");
    PrintJobChoices choices;
    choices.TopOffset = QStringLiteral("0,5");
    choices.LeftOffset = QStringLiteral("1,2");

    Run(choices);

    // Only the factor of 567 applies: 0.5 cm is 283.5 and 1.2 cm is 680.4. The 567 and 710 taken
    // off window edges are not taken off here.
    EXPECT_DOUBLE_EQ(State().TopOffsetTwips.toDouble(), 283.5);
    EXPECT_DOUBLE_EQ(State().LeftOffsetTwips.toDouble(), 680.4);
    // A connection of its own shows that the offsets have reached the database and are not just
    // held by the job's recordset.
    const auto db = m_folder.OpenDatabase();
    const auto sabit = db->OpenQuery(QStringLiteral("Sabit"), QStringLiteral("Sec_Kod"), Variant(Code));
    ASSERT_TRUE(sabit && sabit->MoveFirst());
    EXPECT_EQ(sabit->Fields(QStringLiteral("Ust")).Value().toText(), QStringLiteral("0,5"));
    EXPECT_EQ(sabit->Fields(QStringLiteral("Sol")).Value().toText(), QStringLiteral("1,2"));
    // What Step 1 loaded stays for Step 2's next first activation.
    EXPECT_EQ(State().TopOffsetText.toText(), QStringLiteral("9"));
}

TEST_F(PrintJobTest, AColumnsFieldIsSavedOnlyWhenItHasBothAHeadingAndAField) {
    StoreLayout(Code, {}, {});
    PrintJobChoices choices;
    choices.Headings[0] = QStringLiteral("TC");
    choices.Mapping.TargetField[0] = QStringLiteral("TC");
    choices.Headings[1] = QStringLiteral("Ad");               // no field chosen
    choices.Mapping.TargetField[2] = QStringLiteral("Soyad"); // an empty heading box
    choices.Headings[30] = QStringLiteral("Okul");
    choices.Mapping.TargetField[30] = QStringLiteral("Okul");

    Run(choices);

    // A column that is not saved holds a single blank, not an empty text. Indexes 0 and 30 are the
    // first and the last of the 31 columns.
    QStringList expected(31, QStringLiteral(" "));
    expected[0] = QStringLiteral("TC");
    expected[30] = QStringLiteral("Okul");
    auto db = m_folder.OpenDatabase();
    // The 31 column fields lie side by side in the Sabit row, starting at index 136.
    EXPECT_EQ(RowOf(*db, QStringLiteral("Sabit"), Code).mid(136, 31), expected);
}

TEST_F(PrintJobTest, WithoutALayoutRowNothingIsLoadedOrSavedButTheRestOfTheJobRuns) {
    // The only layout belongs to another form type, so the job for 001 must neither load it nor
    // write into it.
    StoreLayout(QStringLiteral("002"), {{"Ad", "2", "2"}}, {{"TC", "3"}});
    State().TextWindowCount = 1;
    const QStringList before = RowOf(*m_db, QStringLiteral("Sabit"), QStringLiteral("002"));
    PrintJobChoices choices;
    choices.TopOffset = QStringLiteral("1");
    choices.Headings[0] = QStringLiteral("A");
    choices.Mapping.TargetField[0] = QStringLiteral("Ad");
    choices.Mapping.PhotoTargetField = QStringLiteral("rezerve1");
    choices.GroupingColumn = 0;
    choices.GroupValue = QStringLiteral("a2");
    auto workbook = Excel::OpenDatabase(QStringLiteral(SORVINTA_TEST_DATA "/xls/import-rows.xls"), true);
    ASSERT_TRUE(workbook);
    auto roster = workbook->OpenRecordset(workbook->TableDefs()[0]->Name());

    Run(choices, roster.get());

    EXPECT_EQ(AllRows(), QStringList(40, Empty));
    EXPECT_EQ(RowOf(*m_db, QStringLiteral("Sabit"), QStringLiteral("002")), before);
    // No row was added for 001 either; the one row is that of 002.
    EXPECT_EQ(m_db->OpenRecordset(QStringLiteral("Sabit"))->RecordCount(), 1);
    EXPECT_EQ(State().PictureFieldIndex, 25);
    EXPECT_DOUBLE_EQ(State().TopOffsetTwips.toDouble(), 567);
    EXPECT_EQ(State().GroupField, QStringLiteral("Ad"));
    // The group value "a2" is only noted in the state. The import still takes all three roster
    // rows.
    EXPECT_EQ(ColumnOf(*m_db, QStringLiteral("AnaKod"), QStringLiteral("Ad")),
              (QStringList{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")}));
}

TEST_F(PrintJobTest, PhotoAndBarcodeChoicesGoIntoTheFormTypesSabit3RowOnly) {
    StoreLayout(Code, {}, {});
    ASSERT_TRUE(
        AddRow(*m_db, QStringLiteral("Sabit3"), {{QStringLiteral("Sec_Kod"), QStringLiteral("002")}}));
    ASSERT_TRUE(AddRow(
        *m_db, QStringLiteral("Sabit3"),
        {{QStringLiteral("Sec_Kod"), Code}, {QStringLiteral("ResimKlasor"), QStringLiteral("/foto")}}));
    PrintJobChoices choices;
    choices.Mapping.PhotoRosterColumn = QStringLiteral("Foto");
    choices.Mapping.PhotoTargetField = QStringLiteral("rezerve9");
    choices.Mapping.BarcodeRosterColumn = QStringLiteral("Kod");
    choices.Mapping.BarcodeTargetField = QStringLiteral("Barkod");

    Run(choices);
    // A form type whose layout was never saved has no row, and gets none.
    State().FormTypeCode = QStringLiteral("003");
    Run(choices);

    const QString table = QStringLiteral("Sabit3");
    // The lists follow the order in which the rows were added: 002, which stays Null throughout,
    // then 001. The folder in ResimKlasor is not among the job's choices and must survive.
    EXPECT_EQ(ColumnOf(*m_db, table, QStringLiteral("Sec_Kod")), (QStringList{"002", "001"}));
    EXPECT_EQ(ColumnOf(*m_db, table, QStringLiteral("ResimExc")), (QStringList{"<null>", "Foto"}));
    EXPECT_EQ(ColumnOf(*m_db, table, QStringLiteral("ResimAln")), (QStringList{"<null>", "rezerve9"}));
    EXPECT_EQ(ColumnOf(*m_db, table, QStringLiteral("BarkodExc")), (QStringList{"<null>", "Kod"}));
    EXPECT_EQ(ColumnOf(*m_db, table, QStringLiteral("BarkodAln")), (QStringList{"<null>", "Barkod"}));
    EXPECT_EQ(ColumnOf(*m_db, table, QStringLiteral("ResimKlasor")), (QStringList{"<null>", "/foto"}));
}

TEST_F(PrintJobTest, ThePhotoFieldGivesPictureFieldIndex) {
    const struct {
        const char* field;
        int index;
    } cases[] = {{"", 0}, {"TC", 1}, {"Barkod", 40}, {" rezerve2 ", 26}};
    for (const auto& c : cases) {
        // A value left from before shows that an empty photo field sets the index to 0 and does
        // not just skip it. Otherwise the index is the field's number, 1 for TC and 40 for Barkod,
        // with blanks around the name ignored.
        State().PictureFieldIndex = 7;
        PrintJobChoices choices;
        choices.Mapping.PhotoTargetField = QString::fromUtf8(c.field);
        Run(choices);
        EXPECT_EQ(State().PictureFieldIndex, c.index) << c.field;
    }
}

TEST_F(PrintJobTest, Sabit2GivesTheCodingFlagsAndTheTextWindowsFontSizes) {
    StoreLayout(Code, {}, {});
    ColumnValues sabit2{{QStringLiteral("Sec_Kod"), Code},
                        {QStringLiteral("cek1"), QStringLiteral("1")},
                        {QStringLiteral("cek2"), QStringLiteral("0")},
                        {QStringLiteral("cek20"), QStringLiteral("1")},
                        {QStringLiteral("font1"), QStringLiteral("12")},
                        {QStringLiteral("font2"), QStringLiteral("0")},
                        {QStringLiteral("font4"), QString()},
                        {QStringLiteral("font5"), QStringLiteral("8x")}};
    ASSERT_TRUE(AddRow(*m_db, QStringLiteral("Sabit2"), sabit2));
    State().CodingShowsText[31] = Variant("1");

    Run();

    // A size of 0, one never stored (font3) and an empty one all read as 10, while "8x" gives its
    // leading number, 8. Rows 6 to 20 have no stored size and get 10 as well.
    const double sizes[] = {12, 10, 10, 10, 8};
    for (int row = 1; row <= 20; ++row) {
        const double size = row <= 5 ? sizes[row - 1] : 10;
        EXPECT_EQ(State().FieldTable[static_cast<std::size_t>(row)][4], Variant(size)) << row;
    }
    // Row 21 lies past the twenty text-window sizes and gets 0.
    EXPECT_EQ(State().FieldTable[21][4], Variant(0));
    EXPECT_EQ(State().CodingShowsText[1], Variant("1"));
    EXPECT_EQ(State().CodingShowsText[2], Variant("0"));
    EXPECT_TRUE(State().CodingShowsText[3].isEmpty()); // never stored: no "1"
    EXPECT_EQ(State().CodingShowsText[20], Variant("1"));
    // Sabit2 gives the flags 1 to 20. The job sets 21 to 30 to "0" itself and leaves 31 as it was.
    for (int i = 21; i <= 30; ++i) {
        EXPECT_EQ(State().CodingShowsText[static_cast<std::size_t>(i)], Variant("0")) << i;
    }
    EXPECT_EQ(State().CodingShowsText[31], Variant("1"));
}

TEST_F(PrintJobTest, WithoutASabit2RowNoCodingShowsTextAndEveryFontSizeIs0) {
    StoreLayout(Code, {{"Ad", "2", "2"}}, {});
    // A row of another form type must not be used, even though it has a flag set.
    ASSERT_TRUE(AddRow(*m_db, QStringLiteral("Sabit2"),
                       {{QStringLiteral("Sec_Kod"), QStringLiteral("002")}, {QStringLiteral("cek1"), "1"}}));
    State().TextWindowCount = 1;
    State().CodingShowsText[1] = Variant("1");

    Run();

    // A missing row differs from a row with empty cells: the sizes become 0 and not 10, and the
    // flags become "0" and not empty. The flag set to "1" above is overwritten.
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(State().CodingShowsText[static_cast<std::size_t>(i)], Variant("0")) << i;
        EXPECT_EQ(State().FieldTable[static_cast<std::size_t>(i)][4], Variant(0)) << i;
    }
}

TEST_F(PrintJobTest, TheSelectedGroupingOptionGivesTheGroupFilter) {
    const struct {
        int column;
        const char* field;
        const char* value;
        const char* groupField;
        const char* groupValue;
    } cases[] = {
        {-1, "Ad", "ALİ", "", ""},
        {2, "Ad", "ALİ", "Ad", "ALİ"},
        {4, "", "ALİ", "", "ALİ"}, // no field for the column: every row is shown
        {19, "Salon", "", "Salon", ""},
    };
    for (const auto& c : cases) {
        // Old values show that each job replaces both, also when no grouping is chosen.
        State().GroupField = QStringLiteral("Okul");
        State().GroupValue = QStringLiteral("eski");
        PrintJobChoices choices;
        choices.GroupingColumn = c.column;
        choices.GroupValue = QString::fromUtf8(c.value);
        // Column -1 stands for no grouping option, so there is no mapping entry to fill; the value
        // is then dropped as well.
        if (c.column >= 0) {
            choices.Mapping.TargetField[static_cast<std::size_t>(c.column)] = QString::fromUtf8(c.field);
        }
        Run(choices);
        EXPECT_EQ(State().GroupField, QString::fromUtf8(c.groupField)) << c.column;
        EXPECT_EQ(State().GroupValue, QString::fromUtf8(c.groupValue)) << c.column;
    }
}

TEST_F(PrintJobTest, TheRosterIsImportedWithTheLayoutJustLoaded) {
    // TC is coded into an 11-wide region of digits: a right-aligned number is padded with zeros.
    State().SheetMap.FmtLength[3] = QStringLiteral("11");
    State().SheetMap.FmtCharacters[3] = QStringLiteral("0123456789");
    State().TextWindowCount = 1;
    // TC's region, 3, is the index of the length and characters set above. The import can look
    // them up only after the job has put this layout into FieldTable, so the padding proves the
    // order of the two steps.
    StoreLayout(Code, {{"Ad", "2", "2"}}, {{"TC", "3"}});
    // An older job's table, to be replaced.
    CreatePrintTable(m_db.get(), QStringLiteral("AnaKod"));
    ASSERT_TRUE(AddRow(*m_db, QStringLiteral("AnaKod"), {{QStringLiteral("Ad"), QStringLiteral("ESKİ")}}));
    PrintJobChoices choices;
    choices.Mapping.TargetField[0] = QStringLiteral("TC");
    choices.Mapping.TargetField[1] = QStringLiteral("Ad");
    choices.Mapping.RightAlign[0] = true;
    auto workbook = Excel::OpenDatabase(QStringLiteral(SORVINTA_TEST_DATA "/xls/import-align.xls"), true);
    ASSERT_TRUE(workbook);
    // Declared after the workbook and so destroyed before it.
    auto roster = workbook->OpenRecordset(workbook->TableDefs()[0]->Name());

    Run(choices, roster.get());

    // The number 123 is filled up with eight zeros to the region's 11 places. The single value
    // also shows that the older table's row is gone.
    EXPECT_EQ(ColumnOf(*m_db, QStringLiteral("AnaKod"), QStringLiteral("TC")), QStringList{"00000000123"});
    EXPECT_EQ(ColumnOf(*m_db, QStringLiteral("AnaKod"), QStringLiteral("Ad")), QStringList{"ALI"});
    ASSERT_TRUE(m_printTable);
    EXPECT_EQ(m_printTable->RecordCount(), 1);
}

// Takes one layout the whole way: saved, handed over, printed and loaded again. Every field of the
// loaded copy must equal the original, so the job may write only its own columns of the Sabit row.
TEST_F(PrintJobTest, ALayoutSavedInStep1AndHandedOverIsWhatTheJobPrintsAndKeeps) {
    LayoutValues layout;
    layout.FormTypeName = QStringLiteral("DENEME");
    layout.Code = Code;
    layout.FmtPath = QStringLiteral("form.fmt");
    // A window without a size is stored with 0, which reads back as 10.
    for (LayoutValues::TextWindow& window : layout.TextWindows) {
        window.FontSize = QStringLiteral("10");
    }
    layout.TextWindows[0] = {QStringLiteral("Ad"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("12")};
    layout.TextWindows[1] = {QStringLiteral("Soyad"), QStringLiteral("4,5"), QStringLiteral("3"),
                             QStringLiteral("10")};
    layout.Codings[0] = {QStringLiteral("TC"), QStringLiteral("5"), QString(), true};
    layout.Codings[1] = {QStringLiteral("Ad"), QStringLiteral("7"), QString(), false};
    std::unique_ptr<Dao::Database> connection = m_folder.OpenDatabase();
    std::unique_ptr<Dao::Recordset> formTypes = connection->OpenRecordset(QStringLiteral("Kod_001"));
    std::unique_ptr<Dao::Recordset> layouts;
    // Holds references to the three pointers above, which therefore have to outlive it.
    const LayoutConnection tables{connection, formTypes, layouts};
    ASSERT_FALSE(SaveLayout(tables, layout).Failure);
    ASSERT_TRUE(HandOverLayout(layout, State()));
    ASSERT_EQ(State().TextWindowCount, 2);

    PrintJobChoices choices;
    choices.Headings[0] = QStringLiteral("ADI");
    choices.Mapping.TargetField[0] = QStringLiteral("Ad");
    // Opened again because the layout was saved after SetUp, through a different connection.
    m_sabit = m_db->OpenRecordset(QStringLiteral("Sabit"));
    Run(choices);

    // The edges are 567 and 991 for Ad, and 4.5 * 567 - 567 = 1984.5 and 991 for Soyad. With a
    // count of 2, the codings take rows 3 and 4.
    EXPECT_EQ(AllRows().mid(0, 5), (QStringList{Window("Ad", 2 * 567 - 567, 3 * 567 - 710),
                                                Window("Soyad", 4.5 * 567 - 567, 3 * 567 - 710),
                                                CodingRow("TC", 5), CodingRow("Ad", 7), Empty}));
    EXPECT_EQ(State().FieldTable[1][4], Variant(12.0));
    EXPECT_EQ(State().FieldTable[2][4], Variant(10.0));
    EXPECT_EQ(State().CodingShowsText[1], Variant("1"));
    EXPECT_EQ(State().CodingShowsText[2], Variant("0"));
    // The job stores its mapping beside the layout and leaves Step 1's part of the row as it was.
    EXPECT_EQ(RowOf(*m_db, QStringLiteral("Sabit"), Code).value(136), QStringLiteral("Ad"));
    EXPECT_EQ(LoadLayout(tables, layout.FormTypeName).Values, layout);
}

TEST_F(PrintJobTest, WhatAJobStoresIsWhatStep2ReadsBackForTheFormType) {
    // Without a row the readers return no value at all, which a caller can tell from a row whose
    // choices are empty.
    EXPECT_FALSE(StoredColumnFields(m_sabit.get(), Code)) << "no layout row yet";
    EXPECT_FALSE(StoredColumnFields(nullptr, Code));
    EXPECT_FALSE(StoredPhotoAndBarcode(m_db.get(), Code));
    StoreLayout(Code, {}, {});
    ASSERT_TRUE(AddRow(*m_db, QStringLiteral("Sabit3"), {{QStringLiteral("Sec_Kod"), Code}}));
    // Before any job the photo and barcode choices are Null, as Step 1's save leaves them.
    const auto unset = StoredPhotoAndBarcode(m_db.get(), Code);
    ASSERT_TRUE(unset);
    EXPECT_TRUE(unset->PhotoRosterColumn.isEmpty());
    EXPECT_TRUE(unset->BarcodeTargetField.isEmpty());

    PrintJobChoices choices;
    choices.Headings[0] = QStringLiteral("TC");
    choices.Mapping.TargetField[0] = QStringLiteral("TC");
    choices.Mapping.TargetField[1] = QStringLiteral("Ad"); // no heading: not stored
    choices.Headings[30] = QStringLiteral("Okul");
    choices.Mapping.TargetField[30] = QStringLiteral("Okul");
    choices.Mapping.PhotoRosterColumn = QStringLiteral("Foto");
    choices.Mapping.PhotoTargetField = QStringLiteral("rezerve9");
    choices.Mapping.BarcodeTargetField = QStringLiteral("Barkod");
    Run(choices);

    // Read through the recordset from SetUp, the same one the job used, so it must show what the
    // job has just saved.
    const auto fields = StoredColumnFields(m_sabit.get(), Code);
    ASSERT_TRUE(fields);
    std::array<QString, ColumnMapping::MappedColumns> expected;
    expected.fill(QStringLiteral(" "));
    expected[0] = QStringLiteral("TC");
    expected[30] = QStringLiteral("Okul");
    EXPECT_EQ(*fields, expected);
    const auto stored = StoredPhotoAndBarcode(m_db.get(), Code);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->PhotoRosterColumn, Variant(QStringLiteral("Foto")));
    EXPECT_EQ(stored->PhotoTargetField, Variant(QStringLiteral("rezerve9")));
    // No roster column was chosen for the barcode, and the job stores that as an empty text next
    // to the chosen target field.
    EXPECT_EQ(stored->BarcodeRosterColumn, Variant(QString()));
    EXPECT_EQ(stored->BarcodeTargetField, Variant(QStringLiteral("Barkod")));
    EXPECT_FALSE(StoredPhotoAndBarcode(m_db.get(), QStringLiteral("002")));
}
