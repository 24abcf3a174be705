// "Yazdır" in the Step 2 window, clicked as the operator does: from the window's controls to the
// print table, the stored mapping and the print-job state, and the preview coming up (a
// stand-in here: the preview is not part of this subsystem).

#include "Step2WindowFixture.h"
#include "ValuePrinters.h"
#include "rosterprint/BarcodeText.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <sys/mount.h>

namespace {

// Takes the print table as the job handed it over, as the preview does, and keeps the TC column
// it saw.
class PreviewStandIn : public Forms::Form {
public:
    static inline int loads = 0;
    static inline QStringList seen;

protected:
    void Load() override {
        ++loads;
        seen.clear();
        m_view = std::move(Module1::PrintTableView());
        if (m_view) {
            seen = ColumnOf(*m_view, QStringLiteral("AnaKod"), QStringLiteral("TC"));
        }
    }

private:
    std::unique_ptr<Dao::Database> m_view;
};

const QString Code = QStringLiteral("001");

// A form type 001 whose layout Step 1 saved (text windows Ad and Soyad, codings TC and
// Kapama 1) and handed over, and the Step 2 window on roster.xls.
class PrintJobWindowTest : public Step2WindowTest {
protected:
    void SetUp() override {
        Step2WindowTest::SetUp();
        m_rosterAnswer = Workbook(QStringLiteral("roster.xls"));
        PreviewStandIn::loads = 0;
        PreviewStandIn::seen.clear();
        Forms::RegisterForm(QStringLiteral("PreCevap"), [] { return new PreviewStandIn; });

        m_db = m_folder.OpenDatabase();
        ASSERT_TRUE(m_db);
        ASSERT_TRUE(AddRow(*m_db, QStringLiteral("Sabit"),
                           {{QStringLiteral("Sec_Kod"), Code},
                            {QStringLiteral("WindowField1"), QStringLiteral("Ad")},
                            {QStringLiteral("WindowLeft1"), QStringLiteral("2,5")},
                            {QStringLiteral("WindowTop1"), QStringLiteral("3")},
                            {QStringLiteral("WindowField2"), QStringLiteral("Soyad")},
                            {QStringLiteral("WindowLeft2"), QStringLiteral("8")},
                            {QStringLiteral("WindowTop2"), QStringLiteral("3")},
                            {QStringLiteral("CodingField1"), QStringLiteral("TC")},
                            {QStringLiteral("CodingRegion1"), QStringLiteral("4")},
                            {QStringLiteral("CodingField2"), QStringLiteral("Kapama 1")},
                            {QStringLiteral("CodingRegion2"), QStringLiteral("9")},
                            {QStringLiteral("Ust"), QStringLiteral("0,3")}}));
        ASSERT_TRUE(AddRow(*m_db, QStringLiteral("Sabit2"),
                           {{QStringLiteral("Sec_Kod"), Code},
                            {QStringLiteral("cek1"), QStringLiteral("1")},
                            {QStringLiteral("font2"), QStringLiteral("12")}}));
        StoreChoices({{QStringLiteral("ResimKlasor"), QStringLiteral("foto")}});

        // As Step 1's load and "İleri" leave the rest of the state.
        HandOver({QStringLiteral("Ad"), QStringLiteral("Soyad"), QStringLiteral("TC"),
                  QStringLiteral("Kapama 1")});
        Module1::PrintJobState& state = Module1::State();
        state.TextWindowCount = 2;
        state.TopOffsetText = Variant(QStringLiteral("0,3"));
        state.LeftOffsetText = Variant(QString());
        state.PictureLeft = 567;
        state.SheetMap.FmtRegionCount = 9;
        state.SheetMap.FmtLength[4] = QStringLiteral("11");
        state.SheetMap.FmtCharacters[4] = QStringLiteral("0123456789");
    }

    // A first job on roster.xls, its first column mapped to TC, then every window closed: the TC
    // column it stored, which its preview saw.
    QStringList RunEarlierJob() {
        frmPencere2* form = ShowStep2();
        EXPECT_TRUE(form);
        if (!form) {
            return {};
        }
        Choose(form->Combo1[0], QStringLiteral("TC"));
        Click(form->Command3);
        const QStringList stored = PrintTableColumn(QStringLiteral("TC"));
        EXPECT_EQ(stored.size(), 3);
        EXPECT_EQ(PreviewStandIn::seen, stored);
        Forms::EndProgram();
        Flush();
        PreviewStandIn::seen.clear();
        return stored;
    }

    QStringList PrintTableColumn(const QString& column) {
        auto db = m_folder.OpenDatabase();
        return ColumnOf(*db, QStringLiteral("AnaKod"), column);
    }

    std::unique_ptr<Dao::Database> m_db;
};

} // namespace

TEST_F(PrintJobWindowTest, YazdirFillsThePrintTableStoresTheChoicesAndShowsThePreview) {
    frmPencere2* form = ShowStep2();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->Text1[1]->text(), QStringLiteral("Ad")) << "the roster's headings label the rows";

    Replace(form->Text2[0], QStringLiteral("0,5"));
    Replace(form->Text2[1], QStringLiteral("1,2"));
    Choose(form->Combo1[0], QStringLiteral("TC"));
    Choose(form->Combo1[1], QStringLiteral("Ad"));
    Choose(form->Combo1[2], QStringLiteral("Soyad"));
    Choose(form->Combo1[3], QStringLiteral("Kapama 1")); // the fourth heading is empty: shown as "F4"
    Click(form->Check1[0]);
    Click(form->Option1[1]);
    Type(form->Text2[2], QStringLiteral("Ali"));
    Replace(form->Combo2->lineEdit(), QStringLiteral("Ad"));
    Choose(form->Combo1[32], QStringLiteral("rezerve1"));
    Replace(form->Combo3->lineEdit(), QStringLiteral("TC"));
    Choose(form->Combo1[33], QStringLiteral("Barkod"));
    Click(form->Command3);

    // The print table: one row per pupil, in roster order.
    EXPECT_EQ(PrintTableColumn(QStringLiteral("TC")),
              (QStringList{"12345678901", "98765432109", "00000000123"}));
    EXPECT_EQ(PrintTableColumn(QStringLiteral("Ad")), (QStringList{"Çağrı", "ığüşöçİĞÜŞÖÇ", "Ali"}));
    EXPECT_EQ(PrintTableColumn(QStringLiteral("Soyad")), (QStringList{"ŞAHİN", " ", "Yılmaz"}));
    EXPECT_EQ(PrintTableColumn(QStringLiteral("Kapama 1")), (QStringList{"1", " ", " "}));
    EXPECT_EQ(PrintTableColumn(QStringLiteral("rezerve1")), PrintTableColumn(QStringLiteral("Ad")));
    EXPECT_EQ(PrintTableColumn(QStringLiteral("Barkod")).value(2),
              BuildBarcodeText(Variant(QStringLiteral("00123"))));

    // The print-job state.
    const Module1::PrintJobState& state = Module1::State();
    const auto cell = [&state](int row, int column) {
        return state.FieldTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].toDouble();
    };
    EXPECT_EQ(cell(1, 0), 3);
    EXPECT_DOUBLE_EQ(cell(1, 2), 850.5);
    EXPECT_DOUBLE_EQ(cell(1, 3), 991);
    EXPECT_EQ(cell(2, 0), 4);
    EXPECT_EQ(cell(2, 4), 12);
    EXPECT_EQ(cell(3, 0), 1);
    EXPECT_EQ(cell(3, 2), 4);
    EXPECT_EQ(cell(4, 0), 34);
    EXPECT_EQ(cell(4, 2), 9);
    EXPECT_EQ(cell(5, 0), 0);
    EXPECT_DOUBLE_EQ(state.TopOffsetTwips.toDouble(), 283.5);
    EXPECT_DOUBLE_EQ(state.LeftOffsetTwips.toDouble(), 680.4);
    EXPECT_EQ(state.CodingShowsText[1], Variant("1"));
    EXPECT_EQ(state.PictureFieldIndex, 25);
    EXPECT_EQ(state.GroupField, QStringLiteral("Ad"));
    EXPECT_EQ(state.GroupValue, QStringLiteral("Ali"));

    // The choices, stored with the layout.
    const QStringList sabit = RowOf(*m_db, QStringLiteral("Sabit"), Code);
    QStringList headingMap(31, QStringLiteral(" "));
    headingMap[0] = QStringLiteral("TC");
    headingMap[1] = QStringLiteral("Ad");
    headingMap[2] = QStringLiteral("Soyad");
    headingMap[3] = QStringLiteral("Kapama 1");
    EXPECT_EQ(sabit.mid(136, 31), headingMap);
    auto sabit3 = m_db->OpenQuery(QStringLiteral("Sabit3"), QStringLiteral("Sec_Kod"), Variant(Code));
    ASSERT_TRUE(sabit3 && sabit3->MoveFirst());
    EXPECT_EQ(sabit3->Fields(QStringLiteral("ResimExc")).Value().toText(), QStringLiteral("Ad"));
    EXPECT_EQ(sabit3->Fields(QStringLiteral("ResimAln")).Value().toText(), QStringLiteral("rezerve1"));
    EXPECT_EQ(sabit3->Fields(QStringLiteral("BarkodExc")).Value().toText(), QStringLiteral("TC"));
    EXPECT_EQ(sabit3->Fields(QStringLiteral("BarkodAln")).Value().toText(), QStringLiteral("Barkod"));

    // The preview is up, Step 2 stays open and the workbook is closed.
    auto* preview = Forms::Loaded(QStringLiteral("PreCevap"));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
    EXPECT_FALSE(preview->parentWidget());
    EXPECT_EQ(PreviewStandIn::loads, 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->RosterDb);
    EXPECT_FALSE(form->RosterRecordset);
    EXPECT_TRUE(form->PrintRecordset);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(PrintJobWindowTest, AnotherYazdirRebuildsTheTableAndOnlyBringsThePreviewBack) {
    frmPencere2* form = ShowStep2();
    ASSERT_TRUE(form);
    Choose(form->Combo1[1], QStringLiteral("Ad"));
    Click(form->Option1[1]);
    Type(form->Text2[2], QStringLiteral("Ali"));
    Click(form->Command3);
    auto* preview = Forms::Loaded(QStringLiteral("PreCevap"));
    ASSERT_TRUE(preview && QTest::qWaitForWindowActive(preview));

    // Back in Step 2: its activation puts the stored mapping back; no grouping this time, and
    // Enter is "Yazdır".
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(form->Combo1[1]->currentText(), QStringLiteral("Ad"));
    Click(form->Command2);
    form->Text2[0]->setFocus();
    QTest::keyClick(form->Text2[0], Qt::Key_Return);

    EXPECT_EQ(PrintTableColumn(QStringLiteral("Ad")), (QStringList{"Çağrı", "ığüşöçİĞÜŞÖÇ", "Ali"}));
    EXPECT_TRUE(Module1::State().GroupField.isEmpty());
    EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
    EXPECT_EQ(Forms::Loaded(QStringLiteral("PreCevap")), preview);
    EXPECT_EQ(PreviewStandIn::loads, 1);
}

TEST_F(PrintJobWindowTest, WithoutARosterYazdirSaysSoAndChangesNothing) {
    const QString unreadable = ProgramFile(QStringLiteral("bos.xls"));
    QFile(unreadable).open(QIODevice::WriteOnly); // zero bytes: no workbook at all
    struct Case {
        const char* what;
        std::optional<QString> answer;
        QStringList messages; // at the activation, then at "Yazdır"
    } const cases[] = {
        {"a cancelled Open dialog", std::nullopt, {QStringLiteral("Öğrenci listesi seçilmedi")}},
        {"a workbook that cannot be read",
         unreadable,
         {unreadable + QStringLiteral(" isimli dosya okunamadı"),
          unreadable + QStringLiteral(" isimli dosya okunamadı")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList sabitBefore = RowOf(*m_db, QStringLiteral("Sabit"), Code);
        const QStringList sabit3Before = RowOf(*m_db, QStringLiteral("Sabit3"), Code);
        const auto fieldTableBefore = Module1::State().FieldTable;
        m_rosterAnswer = c.answer;
        frmPencere2* form = ShowStep2();
        ASSERT_TRUE(form);
        Click(form->Command3);

        EXPECT_EQ(m_messages, c.messages);
        EXPECT_FALSE(m_db->TableDefs(QStringLiteral("AnaKod"))) << "no print table is made";
        EXPECT_EQ(RowOf(*m_db, QStringLiteral("Sabit"), Code), sabitBefore);
        EXPECT_EQ(RowOf(*m_db, QStringLiteral("Sabit3"), Code), sabit3Before);
        EXPECT_EQ(Module1::State().FieldTable, fieldTableBefore);
        EXPECT_FALSE(Forms::Loaded(QStringLiteral("PreCevap")));
        m_messages.clear();
        CloseStep2(form);
    }
}

TEST_F(PrintJobWindowTest, ALayoutWithCodingsButASheetMapOfNoRegionDoesNotPrint) {
    {
        auto sabit = m_db->OpenRecordset(QStringLiteral("Sabit"));
        ASSERT_TRUE(sabit && sabit->Edit());
        ASSERT_TRUE(
            sabit->Fields(QStringLiteral("FMT")).SetValue(Variant(QStringLiteral("C:/Formlar/yanlis.fmt"))));
        ASSERT_TRUE(sabit->Update());
    }
    // A mistyped sheet-map path in Step 1 left the map without regions.
    Module1::State().SheetMap.FmtRegionCount = 0;
    const QStringList sabit = RowOf(*m_db, QStringLiteral("Sabit"), Code);
    frmPencere2* form = ShowStep2();
    ASSERT_TRUE(form);
    Choose(form->Combo1[0], QStringLiteral("TC"));
    Click(form->Command3);

    EXPECT_EQ(m_messages, QStringList{QStringLiteral("C:/Formlar/yanlis.fmt isimli dosya bulunamadı")});
    EXPECT_FALSE(m_db->TableDefs(QStringLiteral("AnaKod")));
    EXPECT_EQ(RowOf(*m_db, QStringLiteral("Sabit"), Code), sabit);
    EXPECT_FALSE(Forms::Loaded(QStringLiteral("PreCevap")));
}

namespace {

// A fault the print job meets: made after a first job has stored its roster, while no window is
// open, and undone when the object goes.
struct PrintJobFault {
    const char* name;
    // Makes the fault in the program folder; the reason when it cannot be made here.
    std::function<std::optional<QString>(const QString& folder, std::vector<std::shared_ptr<void>>& undo)>
        make;
    // What the message may say after "Öğrenci listesi kaydedilemedi: ".
    QStringList reasons;
    bool damaged = false;
};

std::optional<QString> Keep(std::vector<std::shared_ptr<void>>& undo,
                            const std::shared_ptr<Unwritable>& fault) {
    undo.push_back(fault);
    return fault->Made() ? std::nullopt : std::optional<QString>(fault->Why());
}

const QString Database = QStringLiteral("sorvinta.mdb");

const PrintJobFault Faults[] = {
    {"another connection holds the write lock",
     [](const QString& folder, std::vector<std::shared_ptr<void>>& undo) -> std::optional<QString> {
         auto lock = std::make_shared<WriteLockHolder>(QDir(folder).filePath(Database));
         undo.push_back(lock);
         return lock->Held() ? std::nullopt : std::optional<QString>(QStringLiteral("no lock taken"));
     },
     {QStringLiteral("sorvinta.mdb isimli dosya başka bir program tarafından kullanılıyor")}},
    {"a read-only file",
     [](const QString& folder, std::vector<std::shared_ptr<void>>& undo) {
         return Keep(undo, std::make_shared<Unwritable>(QDir(folder).filePath(Database)));
     },
     {QStringLiteral("sorvinta.mdb isimli dosyaya yazılamıyor")}},
    {"a read-only folder with a rollback-journal database",
     [](const QString& folder, std::vector<std::shared_ptr<void>>& undo) -> std::optional<QString> {
         if (!UseRollbackJournal(QDir(folder).filePath(Database))) {
             return QStringLiteral("the journal mode cannot be changed");
         }
         return Keep(undo, std::make_shared<Unwritable>(folder));
     },
     // The engine tells a folder it may not write in from one it cannot make a file in.
     {QStringLiteral("sorvinta.mdb isimli dosyaya yazılamıyor"),
      QStringLiteral("sorvinta.mdb isimli dosya ya da bulunduğu klasör açılamadı")}},
    {"a print table too damaged to drop",
     [](const QString& folder, std::vector<std::shared_ptr<void>>&) -> std::optional<QString> {
         if (!DamageTable(QDir(folder).filePath(Database), QStringLiteral("AnaKod"))) {
             return QStringLiteral("the print table cannot be damaged");
         }
         return std::nullopt;
     },
     {QStringLiteral("sorvinta.mdb isimli veritabanı bozuk")},
     true},
};

void PrintTo(const PrintJobFault& fault, std::ostream* out) {
    *out << fault.name;
}

class PrintJobFaultTest : public PrintJobWindowTest, public ::testing::WithParamInterface<PrintJobFault> {};

} // namespace

TEST_P(PrintJobFaultTest, AJobTheFileRefusesSaysWhyOpensNoPreviewAndLeavesTheDatabaseAsItWas) {
    const PrintJobFault& fault = GetParam();
    const QStringList earlier = RunEarlierJob();
    ASSERT_FALSE(earlier.isEmpty());
    ASSERT_FALSE(Forms::Loaded(QStringLiteral("PreCevap")));

    m_db.reset(); // no connection of the test's own stays open on the file
    std::vector<std::shared_ptr<void>> undo;
    if (const auto cannot = fault.make(m_folder.FilePath(QString()), undo)) {
        GTEST_SKIP() << "the fault cannot be made here: " << cannot->toStdString();
    }
    m_db = m_folder.OpenDatabase();
    ASSERT_TRUE(m_db);
    const QString integrity = IntegrityCheck(m_folder.DatabasePath());
    EXPECT_EQ(integrity == QStringLiteral("ok"), !fault.damaged) << integrity.toStdString();
    const QStringList printTable = PrintTableColumn(QStringLiteral("TC"));
    const QStringList sabit = RowOf(*m_db, QStringLiteral("Sabit"), Code);
    const QStringList sabit3 = RowOf(*m_db, QStringLiteral("Sabit3"), Code);
    const auto fieldTable = Module1::State().FieldTable;

    // The second job, on another roster with other choices.
    m_rosterAnswer = Workbook(QStringLiteral("import-rows.xls"));
    frmPencere2* form = ShowStep2();
    ASSERT_TRUE(form);
    Replace(form->Text2[0], QStringLiteral("2,5"));
    Replace(form->Combo2->lineEdit(), QStringLiteral("A"));
    Click(form->Command3);

    ASSERT_EQ(m_messages.size(), 1) << m_messages.join(QStringLiteral(" | ")).toStdString();
    const QString prefix = QStringLiteral("Öğrenci listesi kaydedilemedi: ");
    EXPECT_TRUE(m_messages[0].startsWith(prefix) && fault.reasons.contains(m_messages[0].mid(prefix.size())))
        << m_messages[0].toStdString();
    EXPECT_FALSE(Forms::Loaded(QStringLiteral("PreCevap"))) << "no preview of an earlier job's rows";
    EXPECT_FALSE(form->PrintRecordset);
    EXPECT_EQ(Module1::State().FieldTable, fieldTable);

    // The database as it was.
    form->RosterRecordset.reset();
    EXPECT_EQ(IntegrityCheck(m_folder.DatabasePath()), integrity);
    EXPECT_EQ(PrintTableColumn(QStringLiteral("TC")), printTable);
    EXPECT_EQ(RowOf(*m_db, QStringLiteral("Sabit"), Code), sabit);
    EXPECT_EQ(RowOf(*m_db, QStringLiteral("Sabit3"), Code), sabit3);
    CloseStep2(form);

    if (fault.damaged) {
        return;
    }
    // The fault gone, the program works on.
    undo.clear();
    m_messages.clear();
    form = ShowStep2();
    ASSERT_TRUE(form);
    Click(form->Command3);
    EXPECT_EQ(m_messages, QStringList());
    EXPECT_TRUE(Forms::Loaded(QStringLiteral("PreCevap")));
    EXPECT_EQ(PreviewStandIn::seen, PrintTableColumn(QStringLiteral("TC")));
    EXPECT_EQ(PreviewStandIn::seen.size(), 3);
    EXPECT_NE(PreviewStandIn::seen, earlier);
    EXPECT_EQ(IntegrityCheck(m_folder.DatabasePath()), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(Faults, PrintJobFaultTest, ::testing::ValuesIn(Faults),
                         [](const ::testing::TestParamInfo<PrintJobFault>& info) {
                             return TestName(info.param.name);
                         });

// ---- Two copies of the program on one database, pressing "Yazdır" at the same moment. Each copy
// is this test binary run again as a child, which opens Step 2 on a roster, says it is ready,
// presses "Yazdır" when told, and reports the TC column its preview shows, at once and again
// after the other copy has had time to store its own roster.

namespace {

// The preview of a child copy: it keeps the print table the job handed over.
class KeptPreview : public Forms::Form {
public:
    static inline std::unique_ptr<Dao::Database> view;

protected:
    void Load() override { view = std::move(Module1::PrintTableView()); }
};

constexpr const char* ChildSpec = "SORVINTA_YAZDIR_CHILD";

// A copy of the program on the database in folder: Step 2 open on roster, its preview keeping
// the print table handed over, its messages collected. The layout of form type 001, when there
// is one, has the regions of its codings; "İleri" handed over TC.
frmPencere2* OpenStep2AsACopy(const QString& folder, const QString& roster, QStringList& messages) {
    Forms::SetProgramFolder(folder);
    Forms::MakeProgramFolderCurrent();
    Forms::ClearRegistry();
    RegisterRosterPrintForms();
    Forms::RegisterForm(QStringLiteral("PreCevap"), [] { return new KeptPreview; });
    Forms::SetMessageBoxHandler([&messages](const Forms::MessageBoxRequest& request) {
        messages.append(request.text);
        return QMessageBox::Ok;
    });
    Dialogs::SetHandler([roster](const Dialogs::Request&) { return std::optional<QString>(roster); });
    Module1::ResetState();
    Module1::State().FormTypeCode = QStringLiteral("001");
    Module1::State().FieldTable[1][0] = Variant(QStringLiteral("TC"));
    Module1::State().SheetMap.FmtRegionCount = 9;
    auto* form = static_cast<frmPencere2*>(Forms::Show(QStringLiteral("frmPencere2")));
    return form && QTest::qWaitForWindowActive(form) ? form : nullptr;
}

} // namespace

TEST(TwoCopiesChild, DISABLED_PressesYazdirWhenTold) {
    const QStringList spec = qEnvironmentVariable(ChildSpec).split(u'\n');
    ASSERT_EQ(spec.size(), 2) << "run by TwoCopiesOfTheProgram only";
    QStringList messages;
    frmPencere2* form = OpenStep2AsACopy(spec[0], spec[1], messages);
    ASSERT_TRUE(form);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    Click(form->Command3);
    ASSERT_TRUE(KeptPreview::view) << messages.join(QStringLiteral(" | ")).toStdString();
    const QStringList atOnce = ColumnOf(*KeptPreview::view, QStringLiteral("AnaKod"), QStringLiteral("TC"));
    QTest::qWait(400);
    const QStringList later = ColumnOf(*KeptPreview::view, QStringLiteral("AnaKod"), QStringLiteral("TC"));
    std::printf("rows %s | %s | %s\n", qPrintable(atOnce.join(u',')), qPrintable(later.join(u',')),
                qPrintable(messages.join(u',')));
    std::fflush(stdout);
    KeptPreview::view.reset();
    Forms::EndProgram();
    Forms::SetMessageBoxHandler({});
    Dialogs::SetHandler({});
}

TEST_F(Step2WindowTest, TwoCopiesOfTheProgramPressingYazdirTogetherEachPreviewTheirOwnRoster) {
    // Each roster's first column goes to TC.
    const QStringList rosters = {Workbook(QStringLiteral("roster.xls")),
                                 Workbook(QStringLiteral("import-rows.xls"))};
    const auto run = [&](const QStringList& together) {
        std::vector<std::unique_ptr<QProcess>> copies;
        for (const QString& roster : together) {
            auto copy = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(ChildSpec), m_folder.FilePath(QString()) + u'\n' + roster);
            copy->setProcessEnvironment(env);
            copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            copy->start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_also_run_disabled_tests"),
                         QStringLiteral("--gtest_filter=TwoCopiesChild.*")});
            copies.push_back(std::move(copy));
        }
        for (auto& copy : copies) {
            bool ready = false;
            while (!ready && (copy->canReadLine() || copy->waitForReadyRead(20000))) {
                while (!ready && copy->canReadLine()) {
                    ready = copy->readLine().trimmed() == "ready";
                }
            }
            EXPECT_TRUE(ready);
        }
        // Written into each pipe at once: a QProcess would otherwise hold it until waited on.
        for (auto& copy : copies) {
            copy->write("go\n");
            copy->waitForBytesWritten(5000);
        }
        QStringList results;
        for (auto& copy : copies) {
            copy->closeWriteChannel();
            EXPECT_TRUE(copy->waitForFinished(30000));
            QString result;
            for (const QByteArray& line : copy->readAllStandardOutput().split('\n')) {
                if (line.startsWith("rows ")) {
                    result = QString::fromUtf8(line.mid(5));
                }
            }
            EXPECT_EQ(copy->exitCode(), 0) << result.toStdString();
            results.append(result);
        }
        return results;
    };

    // Each copy alone first: what its preview must show.
    QStringList alone;
    for (const QString& roster : rosters) {
        alone.append(run({roster}).value(0));
        const QStringList parts = alone.last().split(QStringLiteral(" | "));
        ASSERT_EQ(parts.size(), 3) << alone.last().toStdString();
        ASSERT_EQ(parts[0], parts[1]);
        ASSERT_FALSE(parts[0].isEmpty());
    }
    ASSERT_NE(alone[0], alone[1]);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(run(rosters), alone);
    }
    auto db = m_folder.OpenDatabase();
    ASSERT_TRUE(db);
    EXPECT_EQ(IntegrityCheck(m_folder.DatabasePath()), QStringLiteral("ok"));
}

// ---- A full disk. A small file system of its own is mounted for a child copy of this test binary,
// in a mount namespace that goes with the child (unshare), so that nothing is left mounted. The
// child opens Step 2 on a copy of the database there, fills the file system and presses "Yazdır".

namespace {

constexpr const char* FullDiskSpec = "SORVINTA_FULL_DISK_CHILD";

void Report(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

TEST(FullDiskChild, DISABLED_PressesYazdirOnAFullDisk) {
    const QStringList spec = qEnvironmentVariable(FullDiskSpec).split(u'\n');
    ASSERT_EQ(spec.size(), 2) << "run by the full-disk print job test only";
    const QString small = QDir(spec[0]).filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(small));
    if (::mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", 0, "size=2m") != 0) {
        Report(QStringLiteral("skip no tmpfs can be mounted here: ") +
               QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    ASSERT_TRUE(QFile::copy(QDir(spec[0]).filePath(QStringLiteral("sorvinta.mdb")),
                            QDir(small).filePath(QStringLiteral("sorvinta.mdb"))));
    QStringList messages;
    frmPencere2* form = OpenStep2AsACopy(small, spec[1], messages);
    ASSERT_TRUE(form);

    // Every byte left taken, once the window's connection is open.
    QFile filler(QDir(small).filePath(QStringLiteral("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    Click(form->Command3);
    Report(QStringLiteral("messages ") + messages.join(QStringLiteral(" | ")));
    Report(QStringLiteral("preview ") +
           (Forms::Loaded(QStringLiteral("PreCevap")) ? QStringLiteral("shown") : QStringLiteral("none")));
    Forms::EndProgram();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    filler.remove();
    KeptPreview::view.reset();
    Report(QStringLiteral("integrity ") +
           IntegrityCheck(QDir(small).filePath(QStringLiteral("sorvinta.mdb"))));
    if (auto db = Dao::OpenDatabase(QDir(small).filePath(QStringLiteral("sorvinta.mdb")))) {
        Report(QStringLiteral("rows ") +
               ColumnOf(*db, QStringLiteral("AnaKod"), QStringLiteral("TC")).join(u','));
    }
    Forms::SetMessageBoxHandler({});
    Dialogs::SetHandler({});
}

TEST_F(PrintJobWindowTest, AJobOnAFullDiskSaysSoAndLeavesTheDatabaseAsItWas) {
    const QStringList earlier = RunEarlierJob();
    ASSERT_FALSE(earlier.isEmpty());
    m_db.reset();

    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        GTEST_SKIP() << "unshare (util-linux) is not installed: no file system of the test's own";
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(FullDiskSpec),
               m_folder.FilePath(QString()) + u'\n' + Workbook(QStringLiteral("import-rows.xls")));
    child.setProcessEnvironment(env);
    child.start(unshare,
                {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                 QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=FullDiskChild.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    QMap<QString, QString> report;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QString text = QString::fromUtf8(line);
        const qsizetype blank = text.indexOf(u' ');
        if (blank > 0) {
            report.insert(text.left(blank), text.mid(blank + 1));
        }
    }
    if (child.exitCode() != 0 && report.isEmpty()) {
        GTEST_SKIP() << "no mount namespace can be made here: " << child.readAllStandardError().toStdString();
    }
    if (report.contains(QStringLiteral("skip"))) {
        GTEST_SKIP() << report[QStringLiteral("skip")].toStdString();
    }
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(report[QStringLiteral("messages")],
              QStringLiteral("Öğrenci listesi kaydedilemedi: diskte yer kalmadı"));
    EXPECT_EQ(report[QStringLiteral("preview")], QStringLiteral("none"));
    EXPECT_EQ(report[QStringLiteral("integrity")], QStringLiteral("ok"));
    EXPECT_EQ(report[QStringLiteral("rows")], earlier.join(u','));
}
