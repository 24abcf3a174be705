#include "platform/report/ReportLoader.h"

#include "platform/basic/TextCase.h"
#include "platform/report/Report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Reads one JSON object's keys, each with its default when missing; a key of the wrong type
// marks the document as bad, with the first reason kept.
class Reader {
public:
    Reader(const QJsonObject& object, QString where, QString& error)
        : m_object(object), m_where(std::move(where)), m_error(error) {}

    QString Text(const char* key) const {
        const auto value = Present(key, &QJsonValue::isString, "text");
        return value ? value->toString() : QString();
    }

    double Number(const char* key) const {
        const auto value = Present(key, &QJsonValue::isDouble, "a number");
        if (value && !std::isfinite(value->toDouble())) {
            Fail(key, "a number");
            return 0.0;
        }
        return value ? value->toDouble() : 0.0;
    }

    bool Flag(const char* key) const {
        const auto value = Present(key, &QJsonValue::isBool, "true or false");
        return value ? value->toBool() : false;
    }

    QJsonArray Array(const char* key) const {
        const auto value = Present(key, &QJsonValue::isArray, "a list");
        return value ? value->toArray() : QJsonArray();
    }

    // Missing: nothing, and false.
    bool Object(const char* key, QJsonObject& out) const {
        const auto value = Present(key, &QJsonValue::isObject, "an object");
        if (value) {
            out = value->toObject();
        }
        return value.has_value();
    }

    const QString& Where() const { return m_where; }

private:
    // The value of key when it is there and of the expected type; nothing when missing (or null),
    // and nothing with the document marked bad when of another type.
    std::optional<QJsonValue> Present(const char* key, bool (QJsonValue::*isExpected)() const,
                                      const char* expected) const {
        const QJsonValue value = m_object.value(QString::fromLatin1(key));
        if (value.isUndefined() || value.isNull()) {
            return std::nullopt;
        }
        if (!(value.*isExpected)()) {
            Fail(key, expected);
            return std::nullopt;
        }
        return value;
    }

    void Fail(const char* key, const char* expected) const {
        if (m_error.isEmpty()) {
            m_error = QStringLiteral("%1: \"%2\" must be %3")
                          .arg(m_where, QString::fromLatin1(key), QString::fromLatin1(expected));
        }
    }

    QJsonObject m_object;
    QString m_where;
    QString& m_error;
};

bool ObjectKindOf(const QString& text, ObjectKind& kind) {
    if (text == u"text") {
        kind = ObjectKind::Text;
    } else if (text == u"field") {
        kind = ObjectKind::Field;
    } else if (text == u"picture") {
        kind = ObjectKind::Picture;
    } else {
        return false;
    }
    return true;
}

// Why a template is refused; nothing while it is not. A reason stands second to the first wrong
// type a Reader met, which the caller keeps.
using Refusal = std::optional<QString>;

// One blank image per size, so that the same blank picture is stored once in a PDF.
using BlankPictures = QMap<QPair<int, int>, Picture>;

Refusal ReadDocument(const QByteArray& json, QJsonObject& root) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return QStringLiteral("not JSON: %1 at byte %2").arg(parseError.errorString()).arg(parseError.offset);
    }
    if (!document.isObject()) {
        return QStringLiteral("the template is not a JSON object");
    }
    root = document.object();
    return std::nullopt;
}

// The data definition: each field's name and size, and the first field of each name.
Refusal ReadFields(const QJsonArray& fields, QStringList& names, std::vector<int>& sizes,
                   QHash<QString, int>& byName, QString& error) {
    for (qsizetype i = 0; i < fields.size() && error.isEmpty(); ++i) {
        if (!fields[i].isObject()) {
            return QStringLiteral("field %1 is not an object").arg(i + 1);
        }
        const Reader field(fields[i].toObject(), QStringLiteral("field %1").arg(i + 1), error);
        const QString name = field.Text("name");
        const double size = field.Number("size");
        const QString key = UCase(name);
        if (!byName.contains(key)) {
            byName.insert(key, static_cast<int>(i));
        }
        names.append(name);
        sizes.push_back(size > 0 && size < 1e9 ? static_cast<int>(size) : 0);
    }
    return std::nullopt;
}

void ReadFont(const Reader& item, ReportObject& object, QString& error) {
    QJsonObject fontObject;
    if (item.Object("font", fontObject)) {
        const Reader font(fontObject, item.Where() + QStringLiteral(", font"), error);
        object.Font() = ReportFont(font.Text("name"), font.Number("size"), font.Flag("bold"),
                                   font.Flag("italic"), font.Text("charset"));
    }
}

// A field object shows a field of the data definition, named without regard to letter case.
Refusal ReadFieldBinding(const Reader& item, const Report& report, ReportObject& object,
                         const QString& error) {
    const QString fieldName = item.Text("field");
    if (fieldName.isEmpty()) {
        return std::nullopt;
    }
    const int index = report.FieldIndex(fieldName);
    if (index < 0 && error.isEmpty()) {
        return QStringLiteral("%1: no field \"%2\" in the data definition").arg(item.Where(), fieldName);
    }
    object.SetField(index, report.FieldNames().value(index));
    return std::nullopt;
}

Refusal ReadBlankPicture(const Reader& item, BlankPictures& blanks, ReportObject& object, QString& error) {
    QJsonObject blankObject;
    if (!item.Object("blankPicture", blankObject)) {
        return std::nullopt;
    }
    const Reader blank(blankObject, item.Where() + QStringLiteral(", blankPicture"), error);
    const double width = blank.Number("width");
    const double height = blank.Number("height");
    if (width > Picture::MaxSide || height > Picture::MaxSide) {
        return QStringLiteral("%1: a blank picture may be at most %2 pixels wide and high")
            .arg(item.Where())
            .arg(Picture::MaxSide);
    }
    // Below one pixel is the empty picture; clamped first, as a side far below zero does not fit
    // an int.
    const QPair<int, int> size(static_cast<int>(std::max(width, 0.0)),
                               static_cast<int>(std::max(height, 0.0)));
    auto found = blanks.find(size);
    if (found == blanks.end()) {
        found = blanks.insert(size, Picture::Blank(size.first, size.second));
    }
    object.SetPicture(*found);
    return std::nullopt;
}

// One object of a section: its kind, place and font, then what its kind shows.
Refusal ReadObject(const QJsonValue& value, const QString& where, const Report& report, BlankPictures& blanks,
                   std::unique_ptr<ReportObject>& out, QString& error) {
    if (!value.isObject()) {
        return where + QStringLiteral(" is not an object");
    }
    const Reader item(value.toObject(), where, error);
    ObjectKind kind{};
    const QString kindText = item.Text("kind");
    if (error.isEmpty() && !ObjectKindOf(kindText, kind)) {
        return QStringLiteral("%1: unknown kind \"%2\"").arg(where, kindText);
    }
    auto object = std::make_unique<ReportObject>(kind, item.Text("name"));
    object->SetLeft(item.Number("left"));
    object->SetTop(item.Number("top"));
    object->SetWidth(item.Number("width"));
    object->SetHeight(item.Number("height"));
    object->SetSuppress(item.Flag("suppress"));
    ReadFont(item, *object, error);

    Refusal refusal;
    switch (kind) {
    case ObjectKind::Text:
        object->SetText(item.Text("text"));
        break;
    case ObjectKind::Field:
        refusal = ReadFieldBinding(item, report, *object, error);
        break;
    case ObjectKind::Picture:
        refusal = ReadBlankPicture(item, blanks, *object, error);
        break;
    }
    if (!refusal) {
        out = std::move(object);
    }
    return refusal;
}

// Section s (0-based) with its objects in print order.
Refusal ReadSection(const QJsonValue& value, qsizetype s, const Report& report, BlankPictures& blanks,
                    std::unique_ptr<ReportSection>& out, QString& error) {
    if (!value.isObject()) {
        return QStringLiteral("section %1 is not an object").arg(s + 1);
    }
    const Reader sectionReader(value.toObject(), QStringLiteral("section %1").arg(s + 1), error);
    auto section =
        std::make_unique<ReportSection>(sectionReader.Text("name"), sectionReader.Text("shortName"),
                                        sectionReader.Number("height"), sectionReader.Flag("hidden"));
    const QJsonArray objects = sectionReader.Array("objects");
    for (qsizetype o = 0; o < objects.size() && error.isEmpty(); ++o) {
        const QString where = QStringLiteral("section %1, object %2").arg(s + 1).arg(o + 1);
        std::unique_ptr<ReportObject> object;
        if (Refusal refusal = ReadObject(objects[o], where, report, blanks, object, error)) {
            return refusal;
        }
        section->Append(std::move(object));
    }
    out = std::move(section);
    return std::nullopt;
}

// Each object is found by its name without regard to letter case; the first of a name wins.
void IndexObjects(const ReportSection& section, QHash<QString, ReportObject*>& byName) {
    for (int position = 1; position <= section.ObjectCount(); ++position) {
        ReportObject* object = section.Object(position);
        const QString key = UCase(object->Name());
        if (!byName.contains(key)) {
            byName.insert(key, object);
        }
    }
}

} // namespace

std::unique_ptr<Report> ReportLoader::Parse(const QByteArray& json, QString* errorOut) {
    QString error;
    auto fail = [&](const QString& reason) -> std::unique_ptr<Report> {
        if (errorOut != nullptr) {
            *errorOut = error.isEmpty() ? reason : error;
        }
        return nullptr;
    };

    QJsonObject rootObject;
    if (Refusal refusal = ReadDocument(json, rootObject)) {
        return fail(*refusal);
    }

    std::unique_ptr<Report> report(new Report());
    const Reader root(rootObject, QStringLiteral("template"), error);
    report->m_name = root.Text("name");
    report->m_table = root.Text("table");
    // Read only so that a wrong type is refused: every report prints on A4 portrait.
    root.Text("paper");
    root.Text("orientation");

    if (Refusal refusal = ReadFields(root.Array("fields"), report->m_fieldNames, report->m_fieldSizes,
                                     report->m_fieldByName, error)) {
        return fail(*refusal);
    }

    BlankPictures blanks;
    const QJsonArray sections = root.Array("sections");
    for (qsizetype s = 0; s < sections.size() && error.isEmpty(); ++s) {
        std::unique_ptr<ReportSection> section;
        if (Refusal refusal = ReadSection(sections[s], s, *report, blanks, section, error)) {
            return fail(*refusal);
        }
        IndexObjects(*section, report->m_objectByName);
        report->m_sections.push_back(std::move(section));
    }
    if (!error.isEmpty()) {
        return fail(error);
    }
    return report;
}
