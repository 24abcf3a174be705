#include "ReportTestSupport.h"

#include "platform/printers/PdfJob.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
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
        ASSERT_TRUE(m_dir.isValid());
        m_report = LoadMiniSheet();
        Bind(*m_report, Pupils);
    }
    QTemporaryDir m_dir;
    std::unique_ptr<Report> m_report;
};

} // namespace

TEST_F(PdfExport, OnePagePerRecordWithThatRecordsText) {
    int formats = 0;
    m_report->Section(QStringLiteral("D"))->SetFormatHandler([&] { ++formats; });
    const QString pdf = m_dir.filePath(QStringLiteral("all.pdf"));
    ASSERT_TRUE(m_report->ExportPdf(pdf));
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
        const QString pdf = m_dir.filePath(QStringLiteral("range-%1-%2.pdf").arg(c.first).arg(c.last));
        const bool written = m_report->ExportPdf(pdf, c.first, c.last);
        EXPECT_EQ(written, c.pages > 0) << c.first << ".." << c.last;
        if (written) {
            EXPECT_EQ(PdfPages(pdf), c.pages) << c.first << ".." << c.last;
            EXPECT_TRUE(PdfPageText(pdf, 1).contains(c.firstName)) << c.first << ".." << c.last;
        }
    }
    EXPECT_FALSE(m_report->ExportPdf(QStringLiteral("/nonexistent/folder/out.pdf")));
}

TEST_F(PdfExport, AllPagesReachesTheLastRecordOfAJobLongerThanThePageFields) {
    // More records than a 16-bit last page can name: "every page" must still end at the last.
    QList<QStringList> many;
    for (int i = 0; i < Report::AllPages + 10; ++i) {
        many.append({QStringLiteral("P%1").arg(i + 1)});
    }
    Bind(*m_report, many);
    const QString pdf = m_dir.filePath(QStringLiteral("tail.pdf"));
    ASSERT_TRUE(m_report->ExportPdf(pdf, Report::AllPages + 9, Report::AllPages));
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
    const QString bmp = m_dir.filePath(QStringLiteral("closure.bmp"));
    ASSERT_TRUE(noise.save(bmp, "BMP"));
    QList<QStringList> many;
    for (int i = 0; i < 20; ++i) {
        many.append({QStringLiteral("P%1").arg(i)});
    }
    Bind(*m_report, many);
    ReportObject& photo = *m_report->Object(QStringLiteral("Photo"));
    m_report->Section(QStringLiteral("D"))->SetFormatHandler([&] {
        if (auto picture = m_report->LoadPicture(bmp)) { // anew on every record, as a sheet does
            photo.SetPicture(*picture);
        }
    });
    const QString pdf = m_dir.filePath(QStringLiteral("closure.pdf"));
    ASSERT_TRUE(m_report->ExportPdf(pdf));
    EXPECT_EQ(PdfPages(pdf), 20);
    EXPECT_LT(QFileInfo(pdf).size(), 3 * 120 * 120 * 3);
}

namespace {

// A photo-like JPEG: smooth colour with noise, as a camera's picture is, so that a decode and
// re-encode would change its bytes.
QByteArray PhotoJpeg(int width, int height) {
    QImage photo(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int n = random.bounded(-20, 20);
            photo.setPixel(x, y,
                           qRgb(std::clamp(40 + 180 * x / width + n, 0, 255),
                                std::clamp(200 - 150 * y / height + n, 0, 255), std::clamp(90 + n, 0, 255)));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 88);
    return bytes;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A page as poppler draws it at 300 dpi.
QImage PdfAt300(const QString& pdf, const QString& prefix) {
    if (!ReportTest::Run(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                          QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                          QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix})) {
        return {};
    }
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

int DarkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            dark += IsDark(image, x, y) ? 1 : 0;
        }
    }
    return dark;
}

// The dark pixels of a in area (less skip) with no dark pixel of b in the 3 x 3 around them.
int InkWithoutPartner(const QImage& a, const QImage& b, const QRect& area, const QRect& skip) {
    int alone = 0;
    for (int y = area.top() + 1; y < area.bottom(); ++y) {
        for (int x = area.left() + 1; x < area.right(); ++x) {
            if (!IsDark(a, x, y) || skip.contains(x, y)) {
                continue;
            }
            bool partner = false;
            for (int dy = -1; dy <= 1 && !partner; ++dy) {
                for (int dx = -1; dx <= 1 && !partner; ++dx) {
                    partner = IsDark(b, x + dx, y + dy);
                }
            }
            alone += partner ? 0 : 1;
        }
    }
    return alone;
}

double MeanGrey(const QImage& image, const QRect& block) {
    double sum = 0;
    for (int y = block.top(); y <= block.bottom(); ++y) {
        for (int x = block.left(); x <= block.right(); ++x) {
            sum += qGray(image.pixel(x, y));
        }
    }
    return sum / (block.width() * block.height());
}

} // namespace

class PdfPhoto : public PdfExport {
protected:
    void SetUp() override {
        PdfExport::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_jpeg = PhotoJpeg(270, 360);
        m_photoPath = m_dir.filePath(QStringLiteral("1001.jpg"));
        QFile file(m_photoPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(m_jpeg);
        file.close();
        Bind(*m_report, {{"ÇAĞLAR", "103", QString(255, u'W')}, {"İSMAİL", "104", "Kısa"}});
        m_report->Object(QStringLiteral("Box1"))->SetText(QStringLiteral("Ğ"));
        m_report->Section(QStringLiteral("D"))->SetFormatHandler([this] {
            // Loaded anew for every sheet, as a pupil's photo is.
            const auto photo = Picture::Load(m_photoPath);
            ASSERT_TRUE(photo.has_value());
            m_report->Object(QStringLiteral("Photo"))->SetPicture(*photo);
        });
    }
    QByteArray m_jpeg;
    QString m_photoPath;
};

TEST_F(PdfPhoto, APhotoGoesIntoTheExportedAndThePrintedPdfAsItsOwnBytes) {
    const QString exported = m_dir.filePath(QStringLiteral("exported.pdf"));
    ASSERT_TRUE(m_report->ExportPdf(exported));

    const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
    ASSERT_TRUE(Printers::WritePdfJob(printed, QStringLiteral("Sınav"), 1, 0, 1, 1,
                                      [this](int page, QPainter& painter, const QRectF& rect) {
                                          m_report->RenderPage(page, painter, rect);
                                      }));
    for (const QString& pdf : {exported, printed}) {
        const QByteArray bytes = ReadAll(pdf);
        const qsizetype at = bytes.indexOf(m_jpeg);
        ASSERT_GE(at, 0) << qPrintable(pdf) << ": the photo's bytes are not in the file";
        // Stored once for both pages, each page having loaded the file anew.
        EXPECT_EQ(bytes.indexOf(m_jpeg, at + 1), -1) << qPrintable(pdf);
        EXPECT_LT(bytes.size(), 2 * m_jpeg.size() + 40000) << qPrintable(pdf);
        EXPECT_EQ(PdfPages(pdf), 2);
        EXPECT_TRUE(PdfPageText(pdf, 1).contains(QStringLiteral("ÇAĞLAR"))) << "text stays text";
    }
}

TEST_F(PdfPhoto, ThePagesPixelsMatchThoseOfQtsOwnPdfWriter) {
    // Qt's own PDF writer, as pages were written before, draws the reference.
    const QString reference = m_dir.filePath(QStringLiteral("reference.pdf"));
    {
        QPdfWriter writer(reference);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(1200);
        QPainter painter(&writer);
        m_report->RenderPage(0, painter, QRectF(0, 0, writer.width(), writer.height()));
    }
    const QString ours = m_dir.filePath(QStringLiteral("ours.pdf"));
    ASSERT_TRUE(m_report->ExportPdf(ours, 1, 1));
    const QImage expected = PdfAt300(reference, m_dir.filePath(QStringLiteral("reference")));
    const QImage actual = PdfAt300(ours, m_dir.filePath(QStringLiteral("ours")));
    ASSERT_FALSE(expected.isNull());
    ASSERT_FALSE(actual.isNull());
    // Qt's writer rounds the paper to whole points (595 x 842), ours keeps A4's own 595.28 x
    // 841.89: both measure from the top-left corner, so the pixels compare from there.
    EXPECT_NEAR(actual.width(), expected.width(), 1);
    EXPECT_NEAR(actual.height(), expected.height(), 1);
    const QRect common(QPoint(0, 0), actual.size().boundedTo(expected.size()));

    // Ink stands where it stood, within the pixel that the existing pixel tests allow: every
    // dark pixel of either page has a dark pixel at most one pixel away on the other. (The
    // writers place a text's origin a fifth of a twip apart; poppler puts a glyph on whole
    // pixels, which may make that one pixel.)
    const QRect photo = PxRect(7200, 720, 1440, 1440).adjusted(-2, -2, 2, 2);
    EXPECT_GT(DarkPixels(expected, common), 5000);
    EXPECT_EQ(InkWithoutPartner(expected, actual, common, photo), 0) << "ink lost";
    EXPECT_EQ(InkWithoutPartner(actual, expected, common, photo), 0) << "ink added";
    // The photo: the same picture in the same place, block by block (Qt's writer re-encodes it).
    const QRect inside = PxRect(7200, 720, 1440, 1440).adjusted(4, 4, -4, -4);
    int blocks = 0;
    for (int y = inside.top(); y + 8 <= inside.bottom(); y += 8) {
        for (int x = inside.left(); x + 8 <= inside.right(); x += 8) {
            const QRect block(x, y, 8, 8);
            EXPECT_NEAR(MeanGrey(actual, block), MeanGrey(expected, block), 12) << x << "," << y;
            ++blocks;
        }
    }
    EXPECT_GT(blocks, 1000);
}
