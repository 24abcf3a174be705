#include "ReportTestSupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ReportTest;

namespace {

const QList<QStringList> Pupils{{"AYŞE", "101"}, {"İSMAİL", "102"}, {"ÇAĞLAR", "103"}, {"DUYGU", "104"}};

int PdfPages(const QString& path) {
    const auto info = ReportTest::Run(QStringLiteral("pdfinfo"), {path});
    if (!info) {
        return -1;
    }
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString PdfPageText(const QString& path, int page) {
    const QString n = QString::number(page);
    return ReportTest::Run(QStringLiteral("pdftotext"), {"-f", n, "-l", n, path, "-"}).value_or(QString());
}

class PdfExport : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveProgram(QStringLiteral("pdfinfo")) || !HaveProgram(QStringLiteral("pdftotext"))) {
            GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are needed to read the PDF back";
        }
        ASSERT_TRUE(dir.isValid());
        report = LoadMiniSheet();
        Bind(*report, Pupils);
    }
    QTemporaryDir dir;
    std::unique_ptr<Report> report;
};

} // namespace

TEST_F(PdfExport, OnePagePerRecordWithThatRecordsText) {
    int formats = 0;
    report->Section(QStringLiteral("D"))->SetFormatHandler([&] { ++formats; });
    const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
    ASSERT_TRUE(report->ExportPdf(pdf));
    EXPECT_EQ(PdfPages(pdf), 4);
    EXPECT_EQ(formats, 4);
    for (int page = 1; page <= 4; ++page) {
        const QString text = PdfPageText(pdf, page);
        EXPECT_TRUE(text.contains(Pupils[page - 1][0])) << page << ": " << qPrintable(text);
        for (int other = 0; other < 4; ++other) {
            if (other != page - 1) {
                EXPECT_FALSE(text.contains(Pupils[other][0])) << page;
            }
        }
        EXPECT_FALSE(text.contains(Pupils[page - 1][1])); // Numara is a hidden field
    }
    const auto size = ReportTest::Run(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(size.has_value());
    EXPECT_TRUE(size->contains(QStringLiteral("595.2")) || size->contains(QStringLiteral("595 x 842")))
        << qPrintable(*size);
}

TEST_F(PdfExport, PageRanges) {
    struct Case {
        int first;
        int last;
        int pages; // -1: refused
        QString firstName;
    };
    const Case cases[] = {
        {2, 3, 2, "İSMAİL"}, {3, Report::AllPages, 2, "ÇAĞLAR"}, {0, 1, 1, "AYŞE"},
        {4, 9, 1, "DUYGU"},  {5, Report::AllPages, -1, {}},      {3, 2, -1, {}},
    };
    for (const Case& c : cases) {
        const QString pdf = dir.filePath(QStringLiteral("range-%1-%2.pdf").arg(c.first).arg(c.last));
        const bool written = report->ExportPdf(pdf, c.first, c.last);
        EXPECT_EQ(written, c.pages > 0) << c.first << ".." << c.last;
        if (written) {
            EXPECT_EQ(PdfPages(pdf), c.pages) << c.first << ".." << c.last;
            EXPECT_TRUE(PdfPageText(pdf, 1).contains(c.firstName)) << c.first << ".." << c.last;
        }
    }
    EXPECT_FALSE(report->ExportPdf(QStringLiteral("/nonexistent/folder/out.pdf")));
}

TEST_F(PdfExport, AllPagesReachesTheLastRecordOfAJobLongerThanThePageFields) {
    // More records than a 16-bit last page can name: "every page" must still end at the last.
    QList<QStringList> many;
    for (int i = 0; i < Report::AllPages + 10; ++i) {
        many.append({QStringLiteral("P%1").arg(i + 1)});
    }
    Bind(*report, many);
    const QString pdf = dir.filePath(QStringLiteral("tail.pdf"));
    ASSERT_TRUE(report->ExportPdf(pdf, Report::AllPages + 9, Report::AllPages));
    EXPECT_EQ(PdfPages(pdf), 2);
    EXPECT_TRUE(PdfPageText(pdf, 2).contains(QStringLiteral("P%1").arg(Report::AllPages + 10)));
}

TEST_F(PdfExport, APictureLoadedOnEveryRecordIsStoredOnce) {
    // Noise does not compress, so a copy per page would show in the file's size.
    QImage noise(120, 120, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            noise.setPixel(x, y, QRandomGenerator::global()->generate() | 0xFF000000u);
        }
    }
    const QString bmp = dir.filePath(QStringLiteral("closure.bmp"));
    ASSERT_TRUE(noise.save(bmp, "BMP"));
    QList<QStringList> many;
    for (int i = 0; i < 20; ++i) {
        many.append({QStringLiteral("P%1").arg(i)});
    }
    Bind(*report, many);
    ReportObject& photo = *report->Object(QStringLiteral("Photo"));
    report->Section(QStringLiteral("D"))->SetFormatHandler([&] {
        if (auto picture = report->LoadPicture(bmp)) { // anew on every record, as a sheet does
            photo.SetPicture(*picture);
        }
    });
    const QString pdf = dir.filePath(QStringLiteral("closure.pdf"));
    ASSERT_TRUE(report->ExportPdf(pdf));
    EXPECT_EQ(PdfPages(pdf), 20);
    EXPECT_LT(QFileInfo(pdf).size(), 3 * 120 * 120 * 3);
}
