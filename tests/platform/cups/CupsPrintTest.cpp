// Printing through a real CUPS scheduler: a private cupsd with a cups-pdf queue, so the machine's
// own CUPS (if any) is neither needed nor touched.
#include "PdfFacts.h"
#include "platform/printers/PdfJob.h"
#include "platform/printers/Printers.h"
#include "platform/report/MemoryRowSource.h"
#include "platform/report/Report.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString QueueName = QStringLiteral("SorvintaTestPDF");
// Used twice: the fixture builds its queue from this driver file, and the margins test edits a
// copy of it.
const QString CupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

// Searches these four folders and not PATH, which often lacks the sbin folders for an ordinary
// user. The result is empty when the tool is not found.
QString FindTool(const QString& name) {
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                 QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

// Where cups-pdf puts a job of the user running the tests: its "Out" setting, ~/PDF unless set.
QString CupsPdfOutFolder() {
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QByteArray& raw : conf.readAll().split('\n')) {
            const QString line = QString::fromLocal8Bit(raw).trimmed();
            // The blank after the name keeps longer settings that begin with "Out" from matching,
            // and a line commented out begins with # and does not match either. If several lines
            // match, the last one counts.
            if (line.startsWith(QStringLiteral("Out "))) {
                out = line.mid(4).trimmed();
            }
        }
    }
    return out.replace(QStringLiteral("${HOME}"), QDir::homePath());
}

// Looks at once and then every 50 milliseconds. The condition is tested before the deadline, so it
// gets one more look after the last sleep, and the wait can run over by the time that look takes.
bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

// True only for a normal exit with code 0 within 20 seconds. A program still running then is
// killed when the QProcess goes out of scope.
bool RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Gives each test a scheduler of its own with a single queue. A machine that lacks the tools, the
// rights or a working cupsd skips the tests instead of failing them. The order in SetUp matters:
// configuration files, scheduler, server address, queue, and last the state of the output folder
// before anything is printed.
class CupsPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString cupsd = FindTool(QStringLiteral("cupsd"));
        m_lpadmin = FindTool(QStringLiteral("lpadmin"));
        if (cupsd.isEmpty() || m_lpadmin.isEmpty() || !QFile::exists(CupsPdfPpd) ||
            FindTool(QStringLiteral("pdfinfo")).isEmpty()) {
            GTEST_SKIP()
                << "needs cupsd, lpadmin, pdfinfo and the cups-pdf printer driver (scripts/install-deps)";
        }
        if (::geteuid() != 0) {
            GTEST_SKIP() << "the cups-pdf backend runs only under a scheduler started as root";
        }
        ASSERT_TRUE(m_root.isValid());
        const QDir root(m_root.path());
        // The folders that cups-files.conf names below. conf must be there before WriteFile is
        // called, because opening a file does not create its folder.
        for (const char* dir : {"conf", "spool", "cache", "state", "tmp", "log"}) {
            root.mkpath(QString::fromLatin1(dir));
        }
        // The filters run as the scheduler's unprivileged user: they must reach the temporary
        // folder and write into it.
        ::chmod(QFile::encodeName(m_root.path()).constData(), 0755);
        ::chmod(QFile::encodeName(root.filePath(QStringLiteral("tmp"))).constData(), 01777);
        // A socket file inside the temporary folder instead of a network port, so this scheduler
        // can run beside another one.
        m_socket = root.filePath(QStringLiteral("cups.sock"));
        // The /admin location is opened as well, because lpadmin sends its changes to the queue
        // there.
        WriteFile(QStringLiteral("conf/cupsd.conf"),
                  QStringLiteral("Listen %1\nBrowsing Off\nWebInterface No\nLogLevel warn\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n")
                      .arg(m_socket));
        WriteFile(
            QStringLiteral("conf/cups-files.conf"),
            QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                           "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                           "PageLog %1/log/page_log\n")
                .arg(m_root.path()));

        // With -f cupsd stays in the foreground and remains the process that m_cupsd started.
        // TearDown and the test that suspends the scheduler both signal it by that process id.
        m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"),
                              root.filePath(QStringLiteral("conf/cupsd.conf")), QStringLiteral("-s"),
                              root.filePath(QStringLiteral("conf/cups-files.conf"))});
        // waitForStarted only tells that the program was launched. lpadmin can connect only once
        // cupsd listens, which the socket file shows.
        if (!m_cupsd.waitForStarted(5000) || !WaitUntil([&] { return QFile::exists(m_socket); }, 5000)) {
            GTEST_SKIP() << "a private cupsd could not start: "
                         << m_cupsd.readAllStandardError().toStdString();
        }
        // Both Qt and our own calls reach CUPS through libcups, which reads this at first use.
        qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        // Every test has its socket in another folder, and libcups may still hold the address from
        // an earlier test in this process, so it is set explicitly here. The tools run as child
        // processes and take the address from the variable.
        cupsSetServer(m_socket.toLocal8Bit().constData());
        // -E has to follow -p: there it enables the queue and lets it accept jobs, while in front
        // of -p it would ask for an encrypted connection.
        if (!RunTool(m_lpadmin,
                     {QStringLiteral("-p"), QueueName, QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                      QStringLiteral("-E"), QStringLiteral("-P"), CupsPdfPpd})) {
            GTEST_SKIP() << "the private cupsd would not add a cups-pdf queue";
        }
        // cups-pdf names its file after the job's title, which is the application's name: one of
        // our own tells our file from any other that lands in the same folder meanwhile.
        m_jobTitle = QStringLiteral("sorvintacupstest%1").arg(QCoreApplication::applicationPid());
        QCoreApplication::setApplicationName(m_jobTitle);
        m_outFolder = CupsPdfOutFolder();
        // Noted before the first job, so that TearDown removes the folder only if printing created
        // it.
        m_outFolderExisted = QDir(m_outFolder).exists();
        // The title holds just the process id and is the same for all tests in one run, so files
        // already present have to be told apart by this list.
        m_before = QDir(m_outFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    // Runs after a skipped or failed SetUp too, so each step must cope with things that were never
    // set up: m_outFolder is then still empty, and m_cupsd may not be running.
    void TearDown() override {
        for (const QString& file : m_created) {
            QFile::remove(file);
        }
        if (!m_outFolder.isEmpty() && !m_outFolderExisted) {
            QDir().rmdir(m_outFolder); // only when empty
        }
        Printers::SetBackend(nullptr);
        // A suspended process does not act on the request to terminate until it is resumed;
        // without this the wait below would use up its five seconds and end in a kill.
        if (m_stopped) {
            ::kill(pid_t(m_cupsd.processId()), SIGCONT);
        }
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(5000)) {
                m_cupsd.kill();
                // Waits for the end even after the kill, so the scheduler is gone before its
                // folder is deleted.
                m_cupsd.waitForFinished(5000);
            }
        }
    }

    // Returns void because ASSERT_TRUE requires it. A failed open marks the test as failed and
    // leaves this helper, but the caller carries on.
    void WriteFile(const QString& name, const QString& text) {
        QFile file(QDir(m_root.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // The first PDF that cups-pdf finished after SetUp, or empty when none came in time.
    QString WaitForNewPdf() {
        QString found;
        WaitUntil(
            [&] {
                for (const QString& name :
                     QDir(m_outFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
                    const QString path = QDir(m_outFolder).filePath(name);
                    // The file must be new, carry this run's title and already read as a PDF. One
                    // that is not complete yet fails the last check and is tried again in the next
                    // round, for up to 30 seconds.
                    if (!m_before.contains(name) && name.contains(m_jobTitle) && ReadPdfFacts(path)) {
                        found = path;
                        return true;
                    }
                }
                return false;
            },
            30000);
        if (!found.isEmpty()) {
            // Remembered at once, so TearDown deletes the file even if the test fails later on.
            m_created.append(found);
        }
        return found;
    }

    // The last 2000 bytes of the scheduler's log, for failure messages; empty when the log cannot
    // be opened.
    QString ErrorLog() const {
        QFile log(QDir(m_root.path()).filePath(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString();
    }

    // Declared before m_cupsd, so the folder outlives the process object that works in it.
    QTemporaryDir m_root{QDir::tempPath() + QStringLiteral("/sorvinta-cups-XXXXXX")};
    QProcess m_cupsd;
    QString m_lpadmin;
    QString m_socket;
    QString m_outFolder;
    QString m_jobTitle;
    // Starts as true so that a SetUp that stops early never leads TearDown to remove a folder.
    bool m_outFolderExisted = true;
    bool m_stopped = false;
    QStringList m_before;
    QStringList m_created;
};

TEST_F(CupsPrintTest, PrintsTwoPagesOnACupsPdfQueueAndFailsOnceTheQueueIsGone) {
    // Passing null makes Printers start over with a new backend, which then meets this test's
    // scheduler and not the one of an earlier test.
    Printers::SetBackend(nullptr);
    const QList<Printers::PrinterInfo> installed = Printers::Installed();
    ASSERT_EQ(installed.size(), 1);
    EXPECT_EQ(installed[0].DeviceName, QueueName);
    EXPECT_EQ(installed[0].Port, QStringLiteral("cups-pdf:/"));
    EXPECT_FALSE(installed[0].DriverName.isEmpty());

    ASSERT_TRUE(Printers::SetCurrent(QueueName));
    EXPECT_TRUE(Printers::SetOrientation(2));
    EXPECT_TRUE(Printers::SetOrientation(1));
    // Pages are counted from 0 here, so the two pages read "Sayfa 1" and "Sayfa 2".
    const auto paint = [](int page, QPainter& painter, const QRectF& rect) {
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("Sayfa %1").arg(page + 1));
    };
    ASSERT_TRUE(Printers::Print(2, paint, 1, 1, 32767));
    const QString pdf = WaitForNewPdf();
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF in " << m_outFolder.toStdString() << "\n"
                                << ErrorLog().toStdString();
    // Used without a check because WaitForNewPdf returns only a path that ReadPdfFacts could
    // already read.
    EXPECT_EQ(ReadPdfFacts(pdf)->pages, 2);

    // The queue disappears while it is still the current printer. The next job must fail with the
    // printer's name and the reason, and the orientation can no longer be set.
    ASSERT_TRUE(RunTool(m_lpadmin, {QStringLiteral("-x"), QueueName}));
    Printers::PrintFailure failure;
    EXPECT_FALSE(Printers::Print(2, paint, 1, 1, 32767, &failure));
    EXPECT_EQ(failure.Printer, QueueName);
    EXPECT_EQ(failure.Reason, QStringLiteral("yazıcı bulunamadı"));
    EXPECT_FALSE(Printers::SetOrientation(2));
}

// Marks at the paper's corners and centre, as a sheet's bubbles stand.
std::unique_ptr<Report> MarksReport() {
    // In Wingdings the letter l is a filled circle, so each text object draws one round mark.
    // Positions are in twips, 1440 to the inch, and the section's height of 16838 is that of an A4
    // sheet.
    QString objects;
    int n = 0;
    for (const QPointF& at : {QPointF(600, 600), QPointF(10800, 600), QPointF(600, 15800),
                              QPointF(10800, 15800), QPointF(5800, 8200), QPointF(3000, 12000)}) {
        // The comma goes in front of every object but the first, since JSON allows none after the
        // last. The names run from Text166 to Text171.
        objects += QStringLiteral(R"(%1{"kind": "text", "name": "Text%2", "text": "l", "left": %3, "top": %4,
            "width": 240, "height": 300, "font": {"name": "Wingdings", "size": 14, "charset": "symbol"}})")
                       .arg(n == 0 ? "" : ",")
                       .arg(166 + n)
                       .arg(at.x())
                       .arg(at.y());
        ++n;
    }
    std::unique_ptr<Report> report = Report::FromJson(
        QStringLiteral(R"({"fields": [{"name": "Ad"}], "sections": [{"name": "Section3", "shortName": "D",
        "height": 16838, "objects": [%1]}]})")
            .arg(objects)
            .toUtf8());
    // A null report is passed on as it is, and the caller's ASSERT_NE catches it.
    if (report) {
        report->SetDataSource(std::make_shared<MemoryRowSource>(QList<QStringList>{{QStringLiteral("ALİ")}}));
    }
    return report;
}

// Dark pixels of a, and how many of them b lacks.
std::pair<int, int> DarkAndMissing(const QImage& a, const QImage& b) {
    // Dark means a grey value below 128. Calling this both ways round gives the marks that were
    // lost and the marks that were added.
    int dark = 0;
    int missing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (qGray(a.pixel(x, y)) < 128) {
                ++dark;
                // The two images may differ by a pixel or two in size, so a position outside b
                // counts as missing and is never read. The comparison adds 0 or 1.
                missing += !b.valid(x, y) || qGray(b.pixel(x, y)) >= 128;
            }
        }
    }
    return {dark, missing};
}

TEST_F(CupsPrintTest, AQueueThatFitsPagesByDefaultStillPrintsTheMarksWhereThePdfPutsThem) {
    // The queue of an office laser printer: it cannot print the paper's edges, and it fits every
    // page into what it can print unless the job says otherwise.
    QFile ppd(CupsPdfPpd);
    ASSERT_TRUE(ppd.open(QIODevice::ReadOnly));
    QByteArray text = ppd.readAll();
    const QByteArray fullA4 = "*ImageableArea A4/A4: \"0 0 595 842\"";
    // Checked first because replace does nothing when the text is absent, and the test would then
    // run on a queue without margins.
    ASSERT_TRUE(text.contains(fullA4));
    // The values are points, as left, bottom, right and top. On a sheet of 595 by 842 this leaves
    // margins of 18 points at the sides and 36 at top and bottom, so fitting a page would shrink
    // it to 770/842, about 91 percent.
    text.replace(fullA4, "*ImageableArea A4/A4: \"18 36 577 806\"");
    WriteFile(QStringLiteral("margins.ppd"), QString::fromLatin1(text));
    // The queue exists already, so -p changes it instead of adding another.
    ASSERT_TRUE(RunTool(m_lpadmin, {QStringLiteral("-p"), QueueName, QStringLiteral("-P"),
                                    QDir(m_root.path()).filePath(QStringLiteral("margins.ppd")),
                                    QStringLiteral("-o"), QStringLiteral("print-scaling-default=fit"),
                                    QStringLiteral("-o"), QStringLiteral("fit-to-page-default=true")}));
    Printers::SetBackend(nullptr);
    ASSERT_TRUE(Printers::SetCurrent(QueueName));
    const std::unique_ptr<Report> report = MarksReport();
    ASSERT_NE(report, nullptr);
    const QString exported = QDir(m_root.path()).filePath(QStringLiteral("exported.pdf"));
    // The exported file shows where the marks belong; the same report object is then printed, so
    // the two differ only by the way through the queue.
    ASSERT_TRUE(report->ExportPdf(exported));
    Printers::PrintFailure failure;
    ASSERT_TRUE(report->PrintOut(1, 1, Report::AllPages, &failure)) << failure.Reason.toStdString();
    const QString printed = WaitForNewPdf();
    ASSERT_FALSE(printed.isEmpty()) << ErrorLog().toStdString();

    constexpr int Dpi = 100;
    // At 100 dots per inch an A4 page is about 827 by 1169 pixels. Converting a null image gives a
    // null image, so the checks below still notice a page that could not be rendered.
    const QImage want = RenderFirstPdfPage(exported, Dpi).convertToFormat(QImage::Format_RGB32);
    const QImage got = RenderFirstPdfPage(printed, Dpi).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(want.isNull());
    ASSERT_FALSE(got.isNull());
    EXPECT_NEAR(got.width(), want.width(), 2);
    EXPECT_NEAR(got.height(), want.height(), 2);
    const auto [wantDark, lost] = DarkAndMissing(want, got);
    const auto [gotDark, extra] = DarkAndMissing(got, want);
    // Without this, two blank pages would agree perfectly and pass. A circle 14 pixels across
    // covers about 150 pixels, so 50 for each mark leaves ample room.
    ASSERT_GT(wantDark, 6 * 50) << "six marks of some 14 pixels across";
    // Scaled to fit, every mark moves by millimetres and most of its pixels miss; at 100 % only
    // the edges of the circles may differ.
    EXPECT_LT(lost, wantDark / 10);
    // The opposite direction catches marks that were enlarged or printed a second time elsewhere.
    EXPECT_LT(extra, gotDark / 10);
}

TEST_F(CupsPrintTest, AQueueThatRejectsJobsFailsTheJobAndSaysSo) {
    // The queue still exists and can be selected but takes no jobs, so the reason must differ from
    // that of a deleted queue.
    ASSERT_TRUE(RunTool(FindTool(QStringLiteral("cupsreject")), {QueueName}));
    Printers::SetBackend(nullptr);
    ASSERT_TRUE(Printers::SetCurrent(QueueName));
    const auto paint = [](int, QPainter& painter, const QRectF& rect) { painter.drawRect(rect); };
    Printers::PrintFailure failure;
    EXPECT_FALSE(Printers::Print(1, paint, 1, 1, 32767, &failure));
    EXPECT_EQ(failure.Printer, QueueName);
    EXPECT_EQ(failure.Reason, QStringLiteral("yazıcı iş kabul etmiyor"));
}

TEST_F(CupsPrintTest, AStoppedSchedulerGivesNoPrintersAndAFailedJobInsteadOfAHang) {
    Printers::SetBackend(nullptr);
    // Selected while the scheduler still answers; once it is silent, SetCurrent fails, as checked
    // below.
    ASSERT_TRUE(Printers::SetCurrent(QueueName));
    // A suspended process keeps its socket open, so a connection can still be made but no answer
    // follows. Ending the process would give an immediate refusal and not test the wait.
    ASSERT_EQ(::kill(pid_t(m_cupsd.processId()), SIGSTOP), 0);
    // Tells TearDown to resume the process before ending it.
    m_stopped = true;
    // Not a measure of speed: a call that waits for the scheduler would wait for minutes.
    constexpr qint64 Bound = 20000;
    QElapsedTimer clock;
    clock.start();
    const auto paint = [](int, QPainter& painter, const QRectF& rect) { painter.drawRect(rect); };
    Printers::PrintFailure failure;
    EXPECT_FALSE(Printers::Print(1, paint, 1, 1, 32767, &failure));
    EXPECT_EQ(failure.Reason, QStringLiteral("yazdırma sistemi yanıt vermiyor"));
    EXPECT_LT(clock.elapsed(), Bound);

    Printers::SetBackend(nullptr); // a backend that has not met the silence yet
    // The clock starts again for each part, so each has the full 20 seconds to itself.
    clock.restart();
    EXPECT_EQ(Printers::Installed().size(), 0);
    EXPECT_TRUE(Printers::Current().DeviceName.isEmpty());
    EXPECT_FALSE(Printers::SetCurrent(QueueName));
    EXPECT_LT(clock.elapsed(), Bound);

    // Writing a job's file asks nothing of the print system.
    clock.restart();
    // Succeeds while the scheduler is still suspended, with the same paint function that the
    // failed job was given.
    EXPECT_TRUE(Printers::WritePdfJob(QDir(m_root.path()).filePath(QStringLiteral("job.pdf")), m_jobTitle, 1,
                                      0, 0, 1, paint));
    EXPECT_LT(clock.elapsed(), Bound);
}

} // namespace
