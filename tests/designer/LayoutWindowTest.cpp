// The layout load, save and form-type registration as the operator meets them in the Step 1
// window: typing and pasting form-type names, filling rows, clicking "Kaydet".
#include "LayoutFolder.h"
#include "ValuePrinters.h"
#include "WheelOverLists.h"
#include "WindowInput.h"
#include "designer/SchemaSetup.h"
#include "designer/frmPencere.h"
#include "platform/basic/TextCase.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MessageBox.h"
#include "shell/Module1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

namespace {

// Replaces the whole text in a single change, where typing would cause one change, and one lookup,
// for each key. It overwrites the clipboard, and it can enter characters that are awkward to send
// as keystrokes.
void Paste(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

QString Number(int n) {
    return QString::number(n);
}

// Runs the real window on a database file in the fixture's own folder. Message boxes are answered
// with Ok and their texts collected in m_messages, so no test waits on a box, and an empty list
// proves that the window stayed silent.
class LayoutWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::ResetState();
        ASSERT_TRUE(m_folder.IsValid());
        // The handler captures this fixture, so TearDown has to take it out again before the
        // fixture is destroyed.
        Forms::SetMessageBoxHandler([this](const Forms::MessageBoxRequest& request) {
            m_messages.append(request.text);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override {
        // The window closes while the handler is still in place, so that a message shown on
        // closing is collected too.
        CloseWindow();
        Forms::SetMessageBoxHandler({});
        Module1::ResetState();
    }

    // The shipped database, brought up to date as the window's load does.
    void MakeDatabase() {
        ASSERT_TRUE(m_folder.MakeShippedDatabase()) << "the build tool make_layout_db makes the database";
        m_db = m_folder.OpenDatabase();
        ASSERT_TRUE(m_db);
        RunSchemaSetup(m_db.get());
    }

    // The window opened before is deleted first, so a reference returned by an earlier call is
    // dead after this one.
    frmPencere& OpenWindow() {
        CloseWindow();
        m_window = new frmPencere;
        m_window->Show();
        // The activation (the form-type list) follows once the platform's activation arrives.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window));
        return *m_window;
    }
    void CloseWindow() {
        if (m_window) {
            Click(m_window->Command4); // "Çıkış"
            // m_window is a QPointer and turns null if the click has already destroyed the window;
            // deleting null does nothing.
            delete m_window.data();
        }
    }

    void TypeFormType(const QString& name) { Replace(m_window->Combo2->lineEdit(), name); }
    QString Code() const { return m_window->Text2->text(); }

    // The file describes one region, as the FmtRegionCount of 1 after a load shows. It has the
    // same path at each call, so a test can name it again through FilePath.
    QString WriteSheetMap() const {
        const QString path = m_folder.FilePath("sheet.fmt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("40=0=0=D=\r\n05=14=03=12=0=D=0123456789=00=0=0=\r\n");
        return path;
    }

    // Declared first and so destroyed last, after the connection to the database file inside it
    // has closed.
    LayoutFolder m_folder;
    std::unique_ptr<Dao::Database> m_db;
    QPointer<frmPencere> m_window;
    QStringList m_messages;
};

TEST_F(LayoutWindowTest, WithoutADatabaseEveryNameGetsCode001NothingIsStoredAndEachSaveSaysSo) {
    auto& state = Module1::State();
    // Leftovers of an earlier layout, planted so that the clearing done by the lookup can be seen.
    state.PictureLeft = 500;
    state.PictureFolder = "/eski";
    frmPencere& w = OpenWindow();
    EXPECT_EQ(w.Combo2->count(), 0);
    TypeFormType("YENİ");
    EXPECT_EQ(Code(), "001");
    EXPECT_EQ(state.PictureLeft, 0);
    EXPECT_EQ(state.PictureFolder, QString());
    // The load said so once; typing tried the file again in silence.
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("sorvinta.mdb isimli dosya bulunamadı")});
    // Emptied so that the list checked below holds only what the two save buttons report.
    m_messages.clear();
    w.Text1[0]->setText(QStringLiteral("2,5"));
    Click(w.Command3); // "Kaydet" of the layout
    Click(w.Command1); // "Kaydet" of the form type
    // Neither the lookup nor a failed save may create the missing file as a side effect of trying
    // to open it.
    EXPECT_FALSE(QFile::exists(m_folder.DatabasePath()));
    const QString failed = QStringLiteral("Yerleşim kaydedilemedi: sorvinta.mdb isimli dosya bulunamadı");
    EXPECT_EQ(m_messages, QStringList({failed, failed}));
    // The operator's work stays in the window.
    EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("YENİ"));
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("2,5"));
}

TEST_F(LayoutWindowTest, WithoutTheLayoutTablesTheWindowStillWorksSilently) {
    // Leaves a database file without tables; the reset closes the connection that made it before
    // the window opens its own.
    Dao::CreateDatabase(m_folder.DatabasePath()).reset();
    frmPencere& w = OpenWindow();
    EXPECT_EQ(w.Combo2->count(), 0);
    TypeFormType("YENİ");
    EXPECT_EQ(Code(), "001");
    // A missing file is reported, but missing tables are not: the save neither creates them nor
    // shows a message.
    Click(w.Command3);
    const auto db = m_folder.OpenDatabase();
    ASSERT_TRUE(db);
    EXPECT_FALSE(db->TableDefs("Kod_001"));
    EXPECT_FALSE(db->TableDefs("Sabit"));
    EXPECT_EQ(m_messages, QStringList());
}

TEST_F(LayoutWindowTest, EveryKeystrokeLooksTheNameUpAgain) {
    MakeDatabase();
    // Only A has a layout row. AB is registered without one, and the gap up to 005 makes a new
    // name get 006.
    ASSERT_TRUE(AddFormTypes(*m_db, {{"001", "A"}, {"002", "AB"}, {"005", "C"}}));
    ASSERT_TRUE(AddRow(*m_db, "Sabit", {{"Sec_Kod", "001"}, {"WindowLeft1", "2,5"}}));
    frmPencere& w = OpenWindow();
    QLineEdit* edit = w.Combo2->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    const struct {
        QString key;
        QString code;
        QString left; // text window 1's left edge as loaded
    } steps[] = {{"a", "001", "2,5"}, {"b", "002", ""}, {"x", "006", ""}};
    // The text grows from a to ab to abx. The first finds A and its left edge, the second finds AB
    // and empties the box, and the third matches nothing and gets 5 + 1 = 006.
    for (const auto& step : steps) {
        Type(edit, step.key);
        EXPECT_EQ(Code(), step.code) << edit->text().toStdString();
        EXPECT_EQ(w.Text1[0]->text(), step.left) << edit->text().toStdString();
    }
    // Two steps back, from abx through ab to a, must bring the layout of A back to the screen.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(Code(), "001");
    EXPECT_EQ(w.Text1[0]->text(), "2,5");
}

// A stored layout shown in the window: one form type with rows in all three tables.
class StoredLayoutTest : public LayoutWindowTest {
protected:
    void SetUp() override {
        LayoutWindowTest::SetUp();
        MakeDatabase();
        // DEF comes first and has no layout rows, while ABC has them in all three tables. Tests
        // switch between the two, and the arrow-key pick relies on this order.
        ASSERT_TRUE(AddFormTypes(*m_db, {{"001", "DEF"}, {"002", "ABC"}}));
        // Some values are awkward on purpose: WindowField2 names no field, CodingHidden1 is no
        // number, and many columns, such as Sol, are left unset.
        ASSERT_TRUE(AddRow(*m_db, "Sabit",
                           {{"Sec_Kod", "002"},
                            {"WindowField1", "Ad"},
                            {"WindowLeft1", "2,5"},
                            {"WindowTop1", "3"},
                            {"WindowField2", "Yok böyle"},
                            {"CodingField1", "Numara"},
                            {"CodingRegion1", "7"},
                            {"CodingHidden1", "gizli"},
                            {"Ust", "0,5"},
                            {"FMT", WriteSheetMap()}}));
        ASSERT_TRUE(
            AddRow(*m_db, "Sabit2",
                   {{"Sec_Kod", "002"}, {"cek2", "1"}, {"cek3", "0"}, {"font1", "0"}, {"font3", "12"}}));
        ASSERT_TRUE(AddRow(*m_db, "Sabit3",
                           {{"Sec_Kod", "002"},
                            {"ResimKlasor", "/foto"},
                            {"ResimSol", "2,5"},
                            {"ResimUst", "1,5"},
                            {"ResimGen", "3"},
                            {"ResimYuk", "60"}}));
    }
};

TEST_F(StoredLayoutTest, ALowerCaseNameLoadsTheLayoutOfItsCapitals) {
    auto& state = Module1::State();
    // ABC's stored height cannot be converted, so this leftover shows whether the load sets the
    // height to 0 or forgets it.
    state.PictureHeight = 77;
    frmPencere& w = OpenWindow();
    TypeFormType("abc");
    EXPECT_EQ(Code(), "002");
    // The controls are flat arrays. Text window k, from 0, uses Combo1[k], Text1[2k] for the left
    // edge and Text1[2k + 1] for the top. Coding row k uses Combo1[20 + k], Text1[80 + 2k] for the
    // region and Text1[81 + 2k] for the hidden text.
    EXPECT_EQ(w.Combo1[0]->currentText(), "Ad");
    EXPECT_EQ(w.Text1[0]->text(), "2,5");
    EXPECT_EQ(w.Text1[1]->text(), "3");
    EXPECT_EQ(w.Combo1[1]->currentIndex(), -1); // a stored name that is no field
    EXPECT_EQ(w.Combo1[20]->currentText(), "Numara");
    EXPECT_EQ(w.Text1[80]->text(), "7");
    EXPECT_EQ(w.Text1[81]->text(), "gizli");
    // Check1[k] shows column cek(k + 1), so this one reads cek1, which was never stored and counts
    // as unticked.
    EXPECT_FALSE(w.Check1[0]->isChecked());
    EXPECT_TRUE(w.Check1[1]->isChecked());
    EXPECT_EQ(w.Text4[0]->text(), "10"); // stored 0
    EXPECT_EQ(w.Text4[1]->text(), "10"); // never stored
    EXPECT_EQ(w.Text4[2]->text(), "12");
    // The photo boxes sit between the two groups: Text1[40] is the top, [41] the left edge, [42]
    // the height and [44] the folder.
    EXPECT_EQ(w.Text1[44]->text(), "/foto");
    EXPECT_EQ(w.Text1[42]->text(), "60");
    EXPECT_EQ(state.TopOffsetText.toText(), "0,5");
    EXPECT_EQ(state.LeftOffsetText.toText(), QString());
    EXPECT_EQ(state.PictureLeft, 1418); // 1417.5 to the even neighbour
    EXPECT_EQ(state.PictureTop, 850);   // 850.5 likewise
    EXPECT_EQ(state.PictureWidth, 1701);
    // 60 * 567 = 34020 is above 32767, so the height is dropped to 0, although the box still shows
    // the stored 60.
    EXPECT_EQ(state.PictureHeight, 0); // 60 cm does not fit 16 bits of twips
    EXPECT_EQ(state.PictureFolder, "/foto");
    EXPECT_EQ(w.Text3->text(), m_folder.FilePath("sheet.fmt"));
    EXPECT_EQ(state.SheetMap.FmtRegionCount, 1);

    Click(w.Command1); // registering abc adds nothing
    EXPECT_EQ(ColumnOf(*m_db, "Kod_001", "Sec_Ad"), QStringList({"DEF", "ABC"}));
    EXPECT_EQ(m_messages, QStringList());
}

TEST_F(StoredLayoutTest, AFormTypeWithoutLayoutRowsClearsTheRowsAndKeepsFontAndPhotoBoxes) {
    auto& state = Module1::State();
    frmPencere& w = OpenWindow();
    TypeFormType("ABC");
    // ABC has to be loaded first; otherwise the empty rows checked below would prove nothing.
    ASSERT_EQ(state.PictureLeft, 1418);
    TypeFormType("DEF");
    EXPECT_EQ(Code(), "001");
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(w.Combo1[k]->currentIndex(), -1) << k;
        EXPECT_EQ(w.Text1[2 * k]->text(), QString()) << k;
        EXPECT_EQ(w.Text1[2 * k + 1]->text(), QString()) << k;
    }
    for (int k = 0; k < 18; ++k) {
        EXPECT_EQ(w.Combo1[20 + k]->currentIndex(), -1) << k;
        EXPECT_EQ(w.Text1[80 + 2 * k]->text(), QString()) << k;
        EXPECT_EQ(w.Text1[81 + 2 * k]->text(), QString()) << k;
        EXPECT_FALSE(w.Check1[k]->isChecked()) << k;
    }
    EXPECT_EQ(w.Text3->text(), QString());
    EXPECT_TRUE(state.TopOffsetText.toText().isEmpty());
    EXPECT_TRUE(state.LeftOffsetText.toText().isEmpty());
    EXPECT_EQ(state.PictureLeft, 0);
    EXPECT_EQ(state.PictureTop, 0);
    EXPECT_EQ(state.PictureWidth, 0);
    EXPECT_EQ(state.PictureFolder, QString());
    // The boxes for font size and photo still show ABC's values, although the picture state behind
    // them has been cleared.
    EXPECT_EQ(w.Text4[2]->text(), "12");
    EXPECT_EQ(w.Text1[41]->text(), "2,5");
    EXPECT_EQ(w.Text1[44]->text(), "/foto");
}

TEST_F(LayoutWindowTest, SaveStoresTheScreenAndASecondSaveChangesTheSameRows) {
    MakeDatabase();
    auto& state = Module1::State();
    frmPencere& w = OpenWindow();
    TypeFormType("Yeni form");
    ASSERT_EQ(Code(), "001");
    Choose(w.Combo1[0], "TC");
    Replace(w.Text1[0], "2,5");
    Replace(w.Text1[1], "1");
    Replace(w.Text4[0], "12");
    Replace(w.Text3, WriteSheetMap());
    Click(w.Command2); // "Kodlamalar"
    Choose(w.Combo1[20], "Ad");
    // These two ticks must arrive as cek1 and cek3, with a gap between them that a shifted column
    // would reveal.
    Click(w.Check1[0]);
    Click(w.Check1[2]);
    QTest::mouseClick(w.Picture1, Qt::LeftButton, {}, QPoint(30, 50)); // inside region 1
    ASSERT_EQ(w.Text1[80]->text(), "1");
    Click(w.Command11); // "Resim Bilgi Aç"
    Replace(w.Text1[41], "2,5");
    Replace(w.Text1[40], "1,5");
    Replace(w.Text1[44], "/foto");
    Click(w.Command3);

    // RowOf lists the row in column order with Sec_Kod at 0: fields from 1, left edges from 21,
    // tops from 41, coding fields from 61, regions from 79 and hidden texts from 97 to 114.
    const QStringList sabit = RowOf(*m_db, "Sabit", "001");
    ASSERT_GE(sabit.size(), 115);
    EXPECT_EQ(sabit[1], "TC");
    EXPECT_EQ(sabit[2], QString()); // a list without a choice is stored as empty text
    EXPECT_EQ(sabit[21], "2,5");
    EXPECT_EQ(sabit[41], "1");
    EXPECT_EQ(sabit[61], "Ad");
    EXPECT_EQ(sabit[79], "1");
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "FMT"), QStringList({m_folder.FilePath("sheet.fmt")}));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "Ust"), QStringList({"<null>"})); // the print job's

    const QStringList sabit2 = RowOf(*m_db, "Sabit2", "001");
    // One code, 20 flags and 20 font sizes make 41 columns.
    ASSERT_EQ(sabit2.size(), 41);
    // There are 20 flag columns but only 18 coding rows; cek19 and cek20 are stored as 0 as well.
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(sabit2[k], k == 1 || k == 3 ? "1" : "0") << "cek" << k;
    }
    EXPECT_EQ(sabit2[21], "12");
    // A font box that was left empty is stored as 0, which a later load shows as 10.
    EXPECT_EQ(sabit2[22], "0");

    EXPECT_EQ(ColumnOf(*m_db, "Sabit3", "ResimSol"), QStringList({"2,5"}));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit3", "ResimUst"), QStringList({"1,5"}));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit3", "ResimKlasor"), QStringList({"/foto"}));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit3", "ResimExc"), QStringList({"<null>"}));
    EXPECT_EQ(state.PictureLeft, 1418);
    EXPECT_EQ(state.PictureTop, 850);
    EXPECT_EQ(state.PictureFolder, "/foto");
    EXPECT_EQ(ColumnOf(*m_db, "Kod_001", "Sec_Kod"), QStringList({"001"}));
    // The name is stored in Turkish capitals, so the i of the typed Yeni becomes a dotted İ.
    EXPECT_EQ(ColumnOf(*m_db, "Kod_001", "Sec_Ad"), QStringList({"YENİ FORM"}));

    // The second save: one edge changed, a font size too long for its column, a photo edge
    // beyond 16 bits of twips.
    Replace(w.Text1[1], "4");
    Replace(w.Text4[0], "123");
    Replace(w.Text1[41], "60");
    Click(w.Command3);
    // One row in each table shows that the second save found the rows of 001 and added none.
    for (const char* table : {"Kod_001", "Sabit", "Sabit2", "Sabit3"}) {
        EXPECT_EQ(ColumnOf(*m_db, table, "Sec_Kod"), QStringList({"001"})) << table;
    }
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "WindowTop1"), QStringList({"4"}));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "WindowLeft1"), QStringList({"2,5"}));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit2", "font1"), QStringList({"12"})); // refused, kept
    EXPECT_EQ(ColumnOf(*m_db, "Sabit2", "cek3"), QStringList({"1"}));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit3", "ResimSol"), QStringList({"60"}));
    // A save keeps the last picture edge that fitted, 1418, whereas a load sets an edge that does
    // not fit to 0. The text 60 is stored in the table either way.
    EXPECT_EQ(state.PictureLeft, 1418); // kept: 60 cm does not fit
    EXPECT_EQ(m_messages, QStringList());
}

// Every text-window row and every coding row, each with values of its own, so that a row read
// from or written to a neighbour's column shows.
TEST_F(LayoutWindowTest, EveryRowOfAStoredLayoutComesToTheScreenAndIsStoredAgainInItsOwnColumns) {
    MakeDatabase();
    ASSERT_TRUE(AddFormTypes(*m_db, {{"001", "TAM"}}));
    const QStringList& names = Module1::MasterFieldList();
    // The helpers count rows from 1, as the column names do: window 3 gets 3,25 as its left edge,
    // 3,75 as its top and 13 as its font size.
    const auto left = [](int k) { return QStringLiteral("%1,25").arg(k); };
    const auto top = [](int k) { return QStringLiteral("%1,75").arg(k); };
    const auto font = [](int k) { return Number(10 + k); }; // never the 10 of an empty box
    const auto region = [](int m) { return Number(100 + m); };
    const auto hidden = [](int m) { return QStringLiteral("gizli %1").arg(m); };
    const auto ticked = [](int m) { return m % 3 == 1; };

    ColumnValues sabit{{"Sec_Kod", "001"}, {"FMT", WriteSheetMap()}};
    ColumnValues sabit2{{"Sec_Kod", "001"}};
    // Expected rows, indexed by column number with the code's place at 0 left empty, so the
    // comparisons start at 1.
    QStringList storedSabit(115), storedSabit2(41);
    for (int k = 1; k <= 20; ++k) {
        sabit << ColumnValues{{"WindowField" + Number(k), names[k - 1]},
                              {"WindowLeft" + Number(k), left(k)},
                              {"WindowTop" + Number(k), top(k)}};
        sabit2 << ColumnValues{{"font" + Number(k), font(k)}};
        storedSabit[k] = names[k - 1];
        storedSabit[20 + k] = left(k);
        storedSabit[40 + k] = top(k);
        storedSabit2[20 + k] = font(k);
        storedSabit2[k] = "0"; // rows 19 and 20 have no coding
    }
    for (int m = 1; m <= 18; ++m) {
        const QString flag = ticked(m) ? "1" : "0";
        // Coding row 1 takes names[20], the first name the text windows leave over, and row 18
        // takes names[37].
        sabit << ColumnValues{{"CodingField" + Number(m), names[19 + m]},
                              {"CodingRegion" + Number(m), region(m)},
                              {"CodingHidden" + Number(m), hidden(m)}};
        sabit2 << ColumnValues{{"cek" + Number(m), flag}};
        storedSabit[60 + m] = names[19 + m];
        storedSabit[78 + m] = region(m);
        storedSabit[96 + m] = hidden(m);
        storedSabit2[m] = flag;
    }
    ASSERT_TRUE(AddRow(*m_db, "Sabit", sabit));
    ASSERT_TRUE(AddRow(*m_db, "Sabit2", sabit2));

    frmPencere& w = OpenWindow();
    TypeFormType("TAM");
    ASSERT_EQ(Code(), "001");
    // The operator moves on from the form-type box before the rows are looked at.
    QTest::mouseClick(w.Text3, Qt::LeftButton);
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE("text window " + std::to_string(k));
        const auto i = static_cast<std::size_t>(k - 1);
        EXPECT_EQ(w.Combo1[i]->currentText(), names[k - 1]);
        EXPECT_EQ(w.Text1[2 * i]->text(), left(k));
        EXPECT_EQ(w.Text1[2 * i + 1]->text(), top(k));
        EXPECT_EQ(w.Text4[i]->text(), font(k));
    }
    for (int m = 1; m <= 18; ++m) {
        SCOPED_TRACE("coding row " + std::to_string(m));
        const auto i = static_cast<std::size_t>(m - 1);
        EXPECT_EQ(w.Combo1[20 + i]->currentText(), names[19 + m]);
        EXPECT_EQ(w.Text1[80 + 2 * i]->text(), region(m));
        EXPECT_EQ(w.Text1[81 + 2 * i]->text(), hidden(m));
        EXPECT_EQ(w.Check1[i]->isChecked(), ticked(m));
    }

    // The stored rows emptied behind the window's back: the save must write every column anew.
    for (const auto& [table, columns] : {std::pair{"Sabit", 114}, std::pair{"Sabit2", 40}}) {
        const auto rs = m_db->OpenRecordset(table);
        ASSERT_TRUE(rs && rs->MoveFirst() && rs->Edit()) << table;
        // Column 0, the code, is left alone, because the save needs it to find the row.
        for (int i = 1; i <= columns; ++i) {
            ASSERT_TRUE(rs->Fields(i).SetValue(Variant(QString()))) << table << i;
        }
        // Field values set after Edit reach the table only with Update. The recordset then closes
        // at the end of the loop body, before the window saves.
        ASSERT_TRUE(rs->Update()) << table;
    }
    Click(w.Command3);

    const QStringList savedSabit = RowOf(*m_db, "Sabit", "001");
    ASSERT_GE(savedSabit.size(), 115);
    // Sabit has further columns after these 114, such as Ust, so only this stretch is compared.
    EXPECT_EQ(savedSabit.mid(1, 114), storedSabit.mid(1));
    EXPECT_EQ(RowOf(*m_db, "Sabit2", "001").mid(1), storedSabit2.mid(1));
    EXPECT_EQ(m_messages, QStringList());
}

TEST_F(LayoutWindowTest, AwkwardNamesAreRegisteredAndFoundAgainAfterReopening) {
    MakeDatabase();
    // Quotes, a semicolon and SQL words must pass through the store as plain text, and the last
    // name is long and not ASCII.
    const QString names[] = {
        QStringLiteral("o'neil lisesi"),
        QStringLiteral("\"çift\" tırnak"),
        QStringLiteral("a; drop table Kod_001; --"),
        QString(200, u'ş'),
    };
    int code = 1;
    for (const QString& name : names) {
        frmPencere& w = OpenWindow();
        const int listed = w.Combo2->count();
        Paste(w.Combo2->lineEdit(), name);
        ASSERT_EQ(Code(), QString::number(code).rightJustified(3, u'0')) << name.toStdString();
        // Each layout gets its own code number as the left edge, so loading the layout of another
        // name would show.
        Replace(w.Text1[0], Number(code));
        Click(w.Command3);
        EXPECT_EQ(w.Combo2->count(), listed); // the list is filled only when the window opens

        // This deletes the window behind w, which must not be used from here on.
        frmPencere& again = OpenWindow();
        EXPECT_EQ(again.Combo2->count(), listed + 1);
        // The list shows the stored capitals, so the typed name has to be raised before the
        // search.
        EXPECT_GE(again.Combo2->findText(UCase(name)), 0) << name.toStdString();
        Paste(again.Combo2->lineEdit(), name);
        EXPECT_EQ(Code(), QString::number(code).rightJustified(3, u'0')) << name.toStdString();
        EXPECT_EQ(again.Text1[0]->text(), Number(code)) << name.toStdString();
        ++code;
    }
    EXPECT_EQ(ColumnOf(*m_db, "Kod_001", "Sec_Kod").size(), std::size(names));
    EXPECT_EQ(m_messages, QStringList());
}

TEST_F(LayoutWindowTest, TheFormTypeBoxTakesNoLongerANameThanItsColumnHolds) {
    MakeDatabase();
    frmPencere& w = OpenWindow();
    // One character too many: the box cuts the text to 255. The name in the box is then the name
    // stored, so it can be found again.
    Paste(w.Combo2->lineEdit(), QString(256, u'X'));
    EXPECT_EQ(w.Combo2->currentText(), QString(255, u'X'));
    EXPECT_EQ(Code(), "001");
    Click(w.Command3);
    EXPECT_EQ(ColumnOf(*m_db, "Kod_001", "Sec_Ad"), QStringList{QString(255, u'X')});
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "Sec_Kod"), QStringList{"001"});
    // The next new name gets the next code, and the layout of 001 stays its own.
    TypeFormType("KISA");
    // The long name was registered under 001, so the highest code is 1 and the next one is 002.
    EXPECT_EQ(Code(), "002");
    Click(w.Command3);
    EXPECT_EQ(ColumnOf(*m_db, "Kod_001", "Sec_Kod"), QStringList({"001", "002"}));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "Sec_Kod"), QStringList({"001", "002"}));
    EXPECT_EQ(m_messages, QStringList());
}

TEST_F(LayoutWindowTest, NothingIsStoredBeforeAFormTypeIsTypedOrChosen) {
    MakeDatabase();
    frmPencere& w = OpenWindow();
    // Opening the window chooses no form type, and while the code is empty neither save button
    // stores a row.
    ASSERT_EQ(Code(), QString());
    Click(w.Command3);
    Click(w.Command1);
    for (const char* table : {"Kod_001", "Sabit", "Sabit2", "Sabit3"}) {
        EXPECT_EQ(ColumnOf(*m_db, table, "Sec_Kod"), QStringList()) << table;
    }
}

} // namespace

// The wheel passing over the lists of the window, with the pointer never clicking them: the form
// type, every field list, the operator's unsaved typing, the selected coding row and the database
// stay as they were.
TEST_F(StoredLayoutTest, TheWheelOverTheListsChangesNothing) {
    frmPencere& w = OpenWindow();
    TypeFormType("ABC");
    ASSERT_EQ(Code(), "002");
    // Text1[2] is the left edge of text window 2, which the stored layout leaves unset, so a
    // reload would wipe the typed value.
    Replace(w.Text1[2], "4,5"); // typed, not saved
    const QStringList storedLefts = ColumnOf(*m_db, "Sabit", "WindowLeft2");
    const QStringList names = ColumnOf(*m_db, "Kod_001", "Sec_Ad");

    // The count of lists tried matters as much as the empty list of changes: a run that reached no
    // list would change nothing either.
    const WheelOutcome textMode = TurnTheWheelOverEveryList(&w);
    EXPECT_EQ(textMode.listsTried, 1 + 20); // the form type and the text windows' fields
    EXPECT_EQ(textMode.changed, QStringList());

    Click(w.Command2); // coding mode
    ASSERT_EQ(w.SelectedCodingRow, 0);
    const WheelOutcome codingMode = TurnTheWheelOverEveryList(&w);
    // In coding mode the 18 coding lists take the place of the 20 text-window lists, and the
    // form-type list is tried again.
    EXPECT_EQ(codingMode.listsTried, 1 + 18);
    EXPECT_EQ(codingMode.changed, QStringList());
    EXPECT_EQ(w.SelectedCodingRow, 0);

    EXPECT_EQ(Code(), "002");
    EXPECT_EQ(w.Combo2->currentText(), "ABC");
    EXPECT_EQ(w.Text1[2]->text(), "4,5");
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "WindowLeft2"), storedLefts);
    EXPECT_EQ(ColumnOf(*m_db, "Kod_001", "Sec_Ad"), names);
    EXPECT_EQ(m_messages, QStringList());
}

// Choosing a form type from its list, by the mouse in the open list or by the arrow keys, loads
// its layout once: the sheet map is read once, and the window ends as one load leaves it.
TEST_F(StoredLayoutTest, PickingAFormTypeFromTheListLoadsItsLayoutOnce) {
    const QString sheetMap = m_folder.FilePath("sheet.fmt");
    const struct {
        const char* how;
        // The return type has to be void, because ASSERT_TRUE in a lambda returns without a value.
        std::function<void(QComboBox*)> pick;
    } ways[] = {
        {"mouse in the open list",
         [](QComboBox* list) {
             list->showPopup();
             QAbstractItemView* view = list->view();
             // The popup must be on screen before the click, or the entry has no place yet where a
             // click could land.
             ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
             const QRect entry = view->visualRect(list->model()->index(list->findText("ABC"), 0));
             // An item view receives its mouse events in the viewport, and visualRect gives
             // positions in viewport coordinates.
             QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
         }},
        {"arrow key",
         [](QComboBox* list) {
             list->setFocus();
             QTest::keyClick(list, Qt::Key_Down); // from "DEF", the first entry, to "ABC"
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        frmPencere& w = OpenWindow();
        // Starting from DEF makes ABC a real change for both ways and empties the sheet-map path,
        // so setting it again emits textChanged.
        w.Combo2->setCurrentIndex(w.Combo2->findText("DEF")); // an earlier choice
        ASSERT_EQ(Code(), "001");
        QCoreApplication::processEvents(); // and that event is over before the pick
        // Attached after the choice of DEF, so it records only the changes caused by the pick.
        QSignalSpy pathChanges(w.Text3, &QLineEdit::textChanged);
        way.pick(w.Combo2);
        EXPECT_EQ(w.Combo2->currentText(), "ABC");
        int reads = 0;
        for (const QList<QVariant>& change : pathChanges) {
            // Only changes to the sheet map's path count as a load; clearing the box in between
            // would not.
            reads += change.at(0).toString() == sheetMap ? 1 : 0;
        }
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(Code(), "002");
        EXPECT_EQ(w.Combo1[0]->currentText(), "Ad");
        EXPECT_EQ(w.Text1[80]->text(), "7");
        EXPECT_EQ(w.Text3->text(), sheetMap);
        EXPECT_EQ(Module1::State().SheetMap.FmtRegionCount, 1);

        // The name that stands in the box picked again, in a later event, loads it again and
        // throws the typing away, as a click in the list always did.
        QCoreApplication::processEvents();
        Replace(w.Text1[0], "9");
        QCoreApplication::processEvents();
        // The mouse is used in both rounds, since another arrow key would move on from ABC instead
        // of picking it again.
        ways[0].pick(w.Combo2);
        EXPECT_EQ(w.Text1[0]->text(), "2,5");
        EXPECT_EQ(m_messages, QStringList());
    }
}

namespace {

// A fault a layout save meets, made while no window is open; undone when its object goes.
struct SaveFault {
    const char* name;
    // The returned pointer keeps the fault in force: shared_ptr<void> remembers how to destroy the
    // real object, and that undoes the fault. A text in cannot means the fault could not be made,
    // and the test is skipped.
    std::function<std::shared_ptr<void>(const LayoutFolder&, QString& cannot)> make;
    QStringList reasons; // what the message may say after "Yerleşim kaydedilemedi: "
};

const SaveFault SaveFaults[] = {
    {"another connection holds the write lock",
     [](const LayoutFolder& folder, QString& cannot) -> std::shared_ptr<void> {
         // The object is returned even when no lock was taken, because the caller looks at cannot,
         // not at the pointer.
         auto lock = std::make_shared<WriteLockHolder>(folder.DatabasePath());
         if (!lock->Held()) {
             cannot = "no lock taken";
         }
         return lock;
     },
     {"sorvinta.mdb isimli dosya başka bir program tarafından kullanılıyor"}},
    {"a read-only file",
     [](const LayoutFolder& folder, QString& cannot) -> std::shared_ptr<void> {
         auto fault = std::make_shared<Unwritable>(folder.DatabasePath());
         cannot = fault->Why();
         return fault;
     },
     {"sorvinta.mdb isimli dosyaya yazılamıyor"}},
    {"a read-only folder with a rollback-journal database",
     [](const LayoutFolder& folder, QString& cannot) -> std::shared_ptr<void> {
         // With a rollback journal SQLite has to create a file beside the database before it can
         // change it, so a read-only folder is enough to stop the save. Either of two messages is
         // accepted for this case.
         if (!UseRollbackJournal(folder.DatabasePath())) {
             cannot = "the journal mode cannot be changed";
             return nullptr;
         }
         auto fault = std::make_shared<Unwritable>(folder.FilePath(QString()));
         cannot = fault->Why();
         return fault;
     },
     {"sorvinta.mdb isimli dosyaya yazılamıyor",
      "sorvinta.mdb isimli dosya ya da bulunduğu klasör açılamadı"}},
};

// GoogleTest finds this function by argument lookup and prints the fault's name instead of the raw
// bytes of the struct.
void PrintTo(const SaveFault& fault, std::ostream* out) {
    *out << fault.name;
}

// WithParamInterface adds GetParam() to a fixture that already derives from Test.
class SaveFaultTest : public LayoutWindowTest, public ::testing::WithParamInterface<SaveFault> {};

} // namespace

TEST_P(SaveFaultTest, KaydetOnAFileThatRefusesTheSaveSaysWhyAndKeepsTheWork) {
    MakeDatabase();
    {
        // A save without the fault stores a layout under 001, so that there are rows the refused
        // save could damage.
        frmPencere& w = OpenWindow();
        TypeFormType("ESKİ");
        Replace(w.Text1[0], "1");
        Click(w.Command3);
        CloseWindow();
    }
    // Reads through m_db at the moment of the call, so it also works after the connection is
    // replaced below.
    const auto rows = [this](const QString& table) { return RowOf(*m_db, table, "001"); };
    // With the window closed as well, no connection of this test is open while the fault is made;
    // a change of journal mode may need the file to itself.
    m_db.reset();
    QString cannot;
    // Held until the end of the test body, so the fault covers the opening, the lookup and the
    // save.
    const auto fault = GetParam().make(m_folder, cannot);
    if (!cannot.isEmpty()) {
        GTEST_SKIP() << "the fault cannot be made here: " << cannot.toStdString();
    }
    m_db = m_folder.OpenDatabase();
    ASSERT_TRUE(m_db);
    // Taken under the fault, before the window opens, so each later difference would come from the
    // window.
    const QStringList sabit = rows("Sabit"), sabit2 = rows("Sabit2"), sabit3 = rows("Sabit3");
    ASSERT_FALSE(sabit.isEmpty());

    frmPencere& w = OpenWindow();
    EXPECT_EQ(m_messages, QStringList()) << "a file that can be read is a usable database";
    TypeFormType("ESKİ");
    Replace(w.Text1[0], "2,5");
    Replace(w.Text4[0], "14");
    Click(w.Command3);

    ASSERT_EQ(m_messages.size(), 1);
    const QString prefix = QStringLiteral("Yerleşim kaydedilemedi: ");
    EXPECT_TRUE(m_messages[0].startsWith(prefix) &&
                GetParam().reasons.contains(m_messages[0].mid(prefix.size())))
        << m_messages[0].toStdString();
    // Rows that match in all three tables show that a refused save leaves no partial layout
    // behind, even though two boxes in different tables were changed.
    EXPECT_EQ(rows("Sabit"), sabit);
    EXPECT_EQ(rows("Sabit2"), sabit2);
    EXPECT_EQ(rows("Sabit3"), sabit3);
    EXPECT_EQ(IntegrityCheck(m_folder.DatabasePath()), "ok");
    // The typed values stay on screen, so the operator can try again once the cause is gone.
    EXPECT_EQ(w.Text1[0]->text(), "2,5");
    EXPECT_EQ(w.Text4[0]->text(), "14");
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::ValuesIn(SaveFaults),
                         [](const ::testing::TestParamInfo<SaveFault>& info) {
                             // GoogleTest does not accept spaces or hyphens in the names of
                             // parameterized tests, so the readable fault name is converted.
                             return TestName(info.param.name);
                         });
