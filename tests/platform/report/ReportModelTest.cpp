/*
 * Checks the report model apart from what it paints: looking up sections and objects, the setters,
 * font sizes, fields of the bound records and the format event. Most tests load the same small
 * template and bind Pupils, where each record makes one page. Rendering a page first makes its
 * record current, then runs the section's format handler, which may read values and change
 * objects. Those changes stay in the model after the page is done.
 */
#include "ReportTestSupport.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using ReportTest::Bind;
using ReportTest::LoadMiniSheet;

namespace {
// The position in the list is the record number, and the columns follow the template's fields Ad,
// Numara and Adres.
const QList<QStringList> Pupils{
    {"AYŞE", "101", "Ankara"},
    {"İSMAİL", "102", "İzmir"},
    {"ÇAĞLAR", "103"}, // no address column: reads as empty text
};

// Used only to set off the format event. The image is neither filled nor read, so its size hardly
// matters.
void RenderSmall(Report& report, int page) {
    QImage image(60, 85, QImage::Format_RGB32);
    QPainter painter(&image);
    report.RenderPage(page, painter, QRectF(0, 0, 60, 85));
}
} // namespace

TEST(ReportModel, SectionsByPositionNameAndShortName) {
    auto report = LoadMiniSheet();
    ReportSection* detail = report->Section(QStringLiteral("D"));
    ASSERT_NE(detail, nullptr);
    // D is the short name of Section3, and both names lead to the same object. The full name is
    // matched without regard to case.
    EXPECT_EQ(detail->Name(), QStringLiteral("Section3"));
    EXPECT_EQ(report->Section(QStringLiteral("Section3")), detail);
    EXPECT_EQ(report->Section(QStringLiteral("section3")), detail);
    EXPECT_EQ(report->Section(3), detail);
    EXPECT_EQ(detail->Height(), 5000.0);
    EXPECT_TRUE(report->Section(1)->Suppress());
    for (const QString& missing : {QStringLiteral("X"), QString(), QStringLiteral("Section9")}) {
        EXPECT_EQ(report->Section(missing), nullptr) << qPrintable(missing);
    }
    // The four sections are numbered 1 to 4; anything outside gives null and does not wrap round
    // or stop the program.
    EXPECT_EQ(report->Section(0), nullptr);
    EXPECT_EQ(report->Section(5), nullptr);
    EXPECT_EQ(report->Section(-1), nullptr);
}

TEST(ReportModel, ObjectsByPositionAndByName) {
    auto report = LoadMiniSheet();
    ReportSection& detail = *report->Section(QStringLiteral("D"));
    ASSERT_EQ(detail.ObjectCount(), 8);
    EXPECT_EQ(detail.Object(1)->Name(), QStringLiteral("Field1"));
    EXPECT_EQ(detail.Object(8)->Name(), QStringLiteral("LowMark"));
    EXPECT_EQ(detail.Object(QStringLiteral("mark1")), detail.Object(3));
    // The report searches all its sections, while a section finds only its own objects, as the
    // lookup of Title shows.
    EXPECT_EQ(report->Object(QStringLiteral("Photo")), detail.Object(7));
    EXPECT_EQ(report->Object(QStringLiteral("Title")), report->Section(1)->Object(1));
    EXPECT_EQ(detail.Object(QStringLiteral("Title")), nullptr); // in another section
    EXPECT_EQ(detail.Object(0), nullptr);
    EXPECT_EQ(detail.Object(9), nullptr);
    EXPECT_EQ(detail.Object(381), nullptr);
    EXPECT_EQ(report->Object(QStringLiteral("Text999")), nullptr);

    EXPECT_EQ(detail.Object(1)->Kind(), ObjectKind::Field);
    EXPECT_EQ(detail.Object(1)->FieldName(), QStringLiteral("Ad"));
    EXPECT_EQ(detail.Object(3)->Kind(), ObjectKind::Text);
    EXPECT_EQ(detail.Object(3)->Text(), QStringLiteral("l"));
    EXPECT_EQ(detail.Object(7)->Kind(), ObjectKind::Picture);
    EXPECT_EQ(detail.Object(7)->CurrentPicture().Width(), 189);
}

TEST(ReportModel, SettersRefuseWhatDoesNotApply) {
    auto report = LoadMiniSheet();
    ReportObject& field = *report->Object(QStringLiteral("Field1"));
    ReportObject& mark = *report->Object(QStringLiteral("Mark1"));
    ReportObject& photo = *report->Object(QStringLiteral("Photo"));

    // A field shows the current record's value, so only a text object takes SetText, and only a
    // picture object takes SetPicture.
    EXPECT_FALSE(field.SetText(QStringLiteral("x")));
    EXPECT_FALSE(photo.SetText(QStringLiteral("x")));
    EXPECT_TRUE(mark.SetText(QStringLiteral("n")));
    EXPECT_EQ(report->Value(mark), QStringLiteral("n"));

    // The pixels are left unset because just the cacheKey is compared, to see that the very same
    // image comes back.
    const Picture red(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_FALSE(mark.SetPicture(red));
    EXPECT_TRUE(mark.CurrentPicture().IsNull());
    EXPECT_TRUE(photo.SetPicture(red));
    EXPECT_EQ(photo.CurrentPicture().Image().cacheKey(), red.Image().cacheKey());

    EXPECT_FALSE(mark.SetLeft(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(mark.SetTop(std::numeric_limits<double>::infinity()));
    // Both refused values left the object where the template had put it.
    EXPECT_EQ(mark.Left(), 2880.0);
    EXPECT_TRUE(mark.SetTop(14566 - 8220.5));
    EXPECT_EQ(mark.Top(), 14566 - 8220.5);
}

TEST(ReportModel, FontSizeReadsBackWhatWasApplied) {
    auto report = LoadMiniSheet();
    ReportFont& font = report->Object(QStringLiteral("Field1"))->Font();
    struct Case {
        double points;
        bool accepted;
        double after;
    };
    // The cases build on each other: they share one font, and a refused size leaves the one before
    // it. After 12 and 48, both 0 and -3 still read 48. 1638 is the largest size taken here and
    // 1639 is refused. NaN needs care, since every comparison with it is false and a plain test
    // for too small or too large would let it through.
    const Case cases[] = {
        {12, true, 12},     {48, true, 48},     {0, false, 48},      {-3, false, 48},
        {10.5, true, 10.5}, {1638, true, 1638}, {1639, false, 1638}, {std::nan(""), false, 1638}};
    for (const Case& c : cases) {
        EXPECT_EQ(font.SetSize(c.points), c.accepted) << c.points;
        EXPECT_EQ(font.Size(), c.after) << c.points;
    }
}

TEST(ReportModel, DataFieldsReadTheCurrentRecordAlsoWhenHidden) {
    auto report = LoadMiniSheet();
    ReportObject& name = *report->Object(QStringLiteral("Field1"));
    ReportObject& number = *report->Object(QStringLiteral("Field2"));
    ReportObject& address = *report->Object(QStringLiteral("Field3"));
    EXPECT_EQ(report->Value(number), QString()); // nothing bound yet
    EXPECT_EQ(report->PageCount(), 0);

    Bind(*report, Pupils);
    EXPECT_TRUE(report->CheckDataSource());
    EXPECT_EQ(report->PageCount(), 3);
    // Binding gives the report its pages but chooses no record, so fields read as empty until
    // SetCurrentRecord is called.
    EXPECT_EQ(report->CurrentRecord(), -1);
    EXPECT_EQ(report->Value(name), QString());

    ASSERT_TRUE(report->SetCurrentRecord(1));
    // Hiding a field affects printing only; handlers can still read its value.
    ASSERT_TRUE(number.Suppress());
    EXPECT_EQ(report->Value(number), QStringLiteral("102"));
    EXPECT_EQ(report->Value(name), QStringLiteral("İSMAİL"));
    ASSERT_TRUE(report->SetCurrentRecord(2));
    // The third record has just two columns, and the missing one reads as empty text, not as an
    // error.
    EXPECT_EQ(report->Value(address), QString());
    // A record out of range is refused and the current one stays.
    EXPECT_FALSE(report->SetCurrentRecord(3));
    EXPECT_FALSE(report->SetCurrentRecord(-1));
    EXPECT_EQ(report->CurrentRecord(), 2);

    report->SetDataSource(nullptr);
    EXPECT_FALSE(report->CheckDataSource());
    EXPECT_EQ(report->PageCount(), 0);
    EXPECT_EQ(report->Value(name), QString());
}

TEST(ReportModel, FormatEventRunsBeforeEveryRenderOfARecord) {
    auto report = LoadMiniSheet();
    Bind(*report, Pupils);
    ReportSection& detail = *report->Section(QStringLiteral("D"));
    QList<int> formatted;
    QStringList namesSeen;
    // The name is read inside the handler to show that the record is already current when the
    // event runs, and not still the one of the page before.
    detail.SetFormatHandler([&] {
        formatted.append(report->CurrentRecord());
        namesSeen.append(report->Value(*detail.Object(QStringLiteral("Field1"))));
    });

    // Page 1 comes twice, because going back to a page has to format it again and not reuse the
    // first run.
    for (int page : {0, 1, 2, 1}) {
        RenderSmall(*report, page);
    }
    EXPECT_EQ(formatted, (QList<int>{0, 1, 2, 1}));
    EXPECT_EQ(namesSeen, (QStringList{"AYŞE", "İSMAİL", "ÇAĞLAR", "İSMAİL"}));

    RenderSmall(*report, 3); // past the last record: nothing formatted, nothing painted
    RenderSmall(*report, -1);
    EXPECT_EQ(formatted.size(), 4);

    // A hidden section raises no event.
    detail.SetSuppress(true);
    // The page is a valid one, so only the hidden section keeps the count at 4.
    RenderSmall(*report, 0);
    EXPECT_EQ(formatted.size(), 4);
}

TEST(ReportModel, WhatTheEventChangesHoldsUntilChangedAgain) {
    auto report = LoadMiniSheet();
    Bind(*report, Pupils);
    ReportSection& detail = *report->Section(QStringLiteral("D"));
    ReportObject& box = *detail.Object(QStringLiteral("Box1"));
    ReportObject& mark = *detail.Object(QStringLiteral("Mark1"));
    // Like a sheet's formatting: the first letter into the box, the mark only on record 1.
    detail.SetFormatHandler([&] {
        // left(1) takes one UTF-16 unit, which is enough for letters such as İ and Ç.
        box.SetText(report->Value(*detail.Object(1)).left(1));
        mark.SetSuppress(report->CurrentRecord() != 1);
        if (report->CurrentRecord() == 1) {
            mark.SetLeft(4000);
        }
    });
    RenderSmall(*report, 1);
    EXPECT_EQ(box.Text(), QStringLiteral("İ"));
    EXPECT_FALSE(mark.Suppress());
    RenderSmall(*report, 2);
    EXPECT_EQ(box.Text(), QStringLiteral("Ç"));
    EXPECT_TRUE(mark.Suppress());
    EXPECT_EQ(mark.Left(), 4000.0); // not set again on record 2: stays

    // An empty handler switches the event off. Record 0 begins with A, yet the box keeps the Ç
    // from record 2, since nothing sets it again.
    detail.SetFormatHandler({});
    RenderSmall(*report, 0);
    EXPECT_EQ(box.Text(), QStringLiteral("Ç"));
}
