/*
 * Checks how a report template is read from JSON, given as bytes, as a file or as a Qt resource. A
 * value of the wrong type or kind makes the whole load fail with a null report and a filled error
 * text, while a key that is left out takes a default. The remaining tests check blank pictures at
 * the edge of the allowed size and that numbers with fractions and font settings come through
 * unchanged.
 */
#include "platform/report/Report.h"

#include <gtest/gtest.h>

TEST(ReportLoader, RejectsDocumentsThatAreNotATemplate) {
    struct Case {
        const char* what;
        const char* json;
    };
    // From the entry whose sections are not a list onwards, every input is well-formed JSON, so
    // the refusal has to come from the loader's own checks of type, kind, field name or size and
    // not from the parser.
    const Case cases[] = {
        {"empty input", ""},
        {"not JSON", "{\"sections\": ["},
        {"an array at the top", "[]"},
        {"a number at the top", "42"},
        {"sections not a list", R"({"sections": {"name": "D"}})"},
        {"a section that is text", R"({"sections": ["D"]})"},
        {"objects not a list", R"({"sections": [{"objects": 3}]})"},
        {"an object that is a number", R"({"sections": [{"objects": [7]}]})"},
        {"an unknown kind", R"({"sections": [{"objects": [{"kind": "chart", "name": "C"}]}]})"},
        {"no kind", R"({"sections": [{"objects": [{"name": "C"}]}]})"},
        {"a place given as text", R"({"sections": [{"objects": [{"kind": "text", "left": "120"}]}]})"},
        {"a height given as text", R"({"sections": [{"height": "600"}]})"},
        {"hidden given as a number", R"({"sections": [{"hidden": 1}]})"},
        {"a font that is text", R"({"sections": [{"objects": [{"kind": "text", "font": "Arial"}]}]})"},
        {"a font size given as text",
         R"({"sections": [{"objects": [{"kind": "text", "font": {"name": "Arial", "size": "10"}}]}]})"},
        {"a field naming no field",
         R"({"fields": [{"name": "Ad"}], "sections": [{"objects": [{"kind": "field", "field": "Soyad"}]}]})"},
        {"fields not a list", R"({"fields": "Ad"})"},
        {"a field that is text", R"({"fields": ["Ad"]})"},
        {"a huge blank picture",
         R"({"sections": [{"objects": [{"kind": "picture", "blankPicture": {"width": 20000, "height": 20000}}]}]})"},
        {"a name that is a number", R"({"name": 5})"},
    };
    for (const Case& c : cases) {
        QString error;
        // A null report alone is not enough: the caller must also be given a reason to show.
        EXPECT_EQ(Report::FromJson(QByteArray(c.json), &error), nullptr) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

TEST(ReportLoader, MissingKeysTakeTheirDefaults) {
    auto report = Report::FromJson(R"({"sections": [{"objects": [{"kind": "text"}, {"kind": "picture"}]}]})");
    ASSERT_NE(report, nullptr);
    // Sections and objects are counted from 1.
    ReportSection* section = report->Section(1);
    ASSERT_NE(section, nullptr);
    EXPECT_FALSE(section->Suppress());
    EXPECT_EQ(section->Height(), 0.0);
    ReportObject* text = section->Object(1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), QString());
    EXPECT_FALSE(text->Suppress());
    EXPECT_EQ(text->Left(), 0.0);
    // Zero here means that the template gave no size. ReportFont::SetSize would refuse that value,
    // so it can come from loading but not from the setter.
    EXPECT_EQ(text->Font().Size(), 0.0);
    EXPECT_TRUE(section->Object(2)->CurrentPicture().IsNull());
}

// A side too small for one pixel is accepted and gives an empty picture, unlike the 20000 x 20000
// one above, which fails the load.
TEST(ReportLoader, ABlankPictureWithoutAWholePixelLoadsAsTheEmptyPicture) {
    // -1e300 is far outside the range of int, and converting such a double is undefined in C++, so
    // the loader has to check the range before it converts.
    for (const char* side : {"0", "0.5", "-3", "-1e300"}) {
        // The side is pasted in as text: 0.5 gives {"width": 0.5, "height": 40}. Starting from a
        // QByteArray is what lets + join the C strings.
        const QByteArray json = QByteArray(R"({"sections": [{"objects": [{"kind": "picture", )") +
                                R"("blankPicture": {"width": )" + side + R"(, "height": 40}}]}]})";
        QString error;
        auto report = Report::FromJson(json, &error);
        ASSERT_NE(report, nullptr) << side << ": " << qPrintable(error);
        EXPECT_TRUE(report->Section(1)->Object(1)->CurrentPicture().IsNull()) << side;
    }
}

TEST(ReportLoader, ReadsFromAFileAndFromAResource) {
    // SORVINTA_TEST_DATA is a string literal that the compiler joins to the path. Both entries
    // have to give the same report, so one set of checks serves the file and the resource.
    for (const QString& path : {QStringLiteral(SORVINTA_TEST_DATA "/report/mini-sheet.json"),
                                QStringLiteral(":/report-test/mini-sheet.json")}) {
        QString error;
        auto report = Report::Load(path, &error);
        ASSERT_NE(report, nullptr) << qPrintable(path) << ": " << qPrintable(error);
        EXPECT_EQ(report->Name(), QStringLiteral("MiniSheet"));
        EXPECT_EQ(report->TableName(), QStringLiteral("Pupils"));
        EXPECT_EQ(report->FieldNames(), (QStringList{"Ad", "Numara", "Adres"}));
        EXPECT_EQ(report->FieldSize(2), 255);
        // The count takes in hidden sections too; the first one in this template is hidden.
        EXPECT_EQ(report->SectionCount(), 4);
    }
}

TEST(ReportLoader, MissingFileFailsWithAReason) {
    QString error;
    EXPECT_EQ(Report::Load(QStringLiteral("/nonexistent/template.json"), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    // The error argument may be left out, and the load then has to fail just the same.
    EXPECT_EQ(Report::Load(QStringLiteral(":/no/such/resource.json")), nullptr);
}

// The fractions are halves and quarters, which a double holds exactly, so plain equality is right
// here. A loader that rounded to whole units would turn 120.5 into 120 or 121 and fail.
TEST(ReportLoader, KeepsFractionalPlacesAndTheFontAsGiven) {
    auto report = Report::FromJson(R"({"sections": [{"objects": [{"kind": "text", "name": "T", "left": 120.5,
        "top": 7020.25, "width": 10800, "height": 2820.75,
        "font": {"name": "Courier New", "size": 11.5, "bold": true, "italic": true, "charset": "turkish"}}]}]})");
    ASSERT_NE(report, nullptr);
    const ReportObject* object = report->Object(QStringLiteral("T"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Left(), 120.5);
    EXPECT_EQ(object->Top(), 7020.25);
    EXPECT_EQ(object->Height(), 2820.75);
    EXPECT_EQ(object->Font().Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(object->Font().Size(), 11.5);
    EXPECT_TRUE(object->Font().Bold());
    EXPECT_TRUE(object->Font().Italic());
    EXPECT_EQ(object->Font().Charset(), QStringLiteral("turkish"));
}
