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
        const QJsonValue value = m_object.value(QLatin1String(key));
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
                          .arg(m_where, QLatin1String(key), QLatin1String(expected));
        }
    }

    QJsonObject m_object;
    QString m_where;
    QString& m_error;
};

bool ObjectKindOf(const QString& text, ObjectKind& kind) {
    if (text == QLatin1String("text")) {
        kind = ObjectKind::Text;
    } else if (text == QLatin1String("field")) {
        kind = ObjectKind::Field;
    } else if (text == QLatin1String("picture")) {
        kind = ObjectKind::Picture;
    } else {
        return false;
    }
    return true;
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

    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return fail(
            QStringLiteral("not JSON: %1 at byte %2").arg(parseError.errorString()).arg(parseError.offset));
    }
    if (!document.isObject()) {
        return fail(QStringLiteral("the template is not a JSON object"));
    }

    std::unique_ptr<Report> report(new Report());
    const Reader root(document.object(), QStringLiteral("template"), error);
    report->m_name = root.Text("name");
    report->m_table = root.Text("table");
    // Read only so that a wrong type is refused: every report prints on A4 portrait.
    root.Text("paper");
    root.Text("orientation");

    const QJsonArray fields = root.Array("fields");
    for (qsizetype i = 0; i < fields.size() && error.isEmpty(); ++i) {
        if (!fields[i].isObject()) {
            return fail(QStringLiteral("field %1 is not an object").arg(i + 1));
        }
        const Reader field(fields[i].toObject(), QStringLiteral("field %1").arg(i + 1), error);
        const QString name = field.Text("name");
        const double size = field.Number("size");
        const QString key = UCase(name);
        if (!report->m_fieldByName.contains(key)) {
            report->m_fieldByName.insert(key, static_cast<int>(i));
        }
        report->m_fieldNames.append(name);
        report->m_fieldSizes.push_back(size > 0 && size < 1e9 ? static_cast<int>(size) : 0);
    }

    // One blank image per size, so that the same blank picture is stored once in a PDF.
    QMap<QPair<int, int>, Picture> blanks;

    const QJsonArray sections = root.Array("sections");
    for (qsizetype s = 0; s < sections.size() && error.isEmpty(); ++s) {
        if (!sections[s].isObject()) {
            return fail(QStringLiteral("section %1 is not an object").arg(s + 1));
        }
        const Reader sectionReader(sections[s].toObject(), QStringLiteral("section %1").arg(s + 1), error);
        auto section =
            std::make_unique<ReportSection>(sectionReader.Text("name"), sectionReader.Text("shortName"),
                                            sectionReader.Number("height"), sectionReader.Flag("hidden"));
        const QJsonArray objects = sectionReader.Array("objects");
        for (qsizetype o = 0; o < objects.size() && error.isEmpty(); ++o) {
            const QString where = QStringLiteral("section %1, object %2").arg(s + 1).arg(o + 1);
            if (!objects[o].isObject()) {
                return fail(where + QStringLiteral(" is not an object"));
            }
            const Reader item(objects[o].toObject(), where, error);
            ObjectKind kind{};
            const QString kindText = item.Text("kind");
            if (error.isEmpty() && !ObjectKindOf(kindText, kind)) {
                return fail(QStringLiteral("%1: unknown kind \"%2\"").arg(where, kindText));
            }
            auto object = std::make_unique<ReportObject>(kind, item.Text("name"));
            object->SetLeft(item.Number("left"));
            object->SetTop(item.Number("top"));
            object->SetWidth(item.Number("width"));
            object->SetHeight(item.Number("height"));
            object->SetSuppress(item.Flag("suppress"));

            QJsonObject fontObject;
            if (item.Object("font", fontObject)) {
                const Reader font(fontObject, where + QStringLiteral(", font"), error);
                object->Font() = ReportFont(font.Text("name"), font.Number("size"), font.Flag("bold"),
                                            font.Flag("italic"), font.Text("charset"));
            }

            switch (kind) {
            case ObjectKind::Text:
                object->SetText(item.Text("text"));
                break;
            case ObjectKind::Field: {
                const QString fieldName = item.Text("field");
                if (!fieldName.isEmpty()) {
                    const int index = report->FieldIndex(fieldName);
                    if (index < 0 && error.isEmpty()) {
                        return fail(QStringLiteral("%1: no field \"%2\" in the data definition")
                                        .arg(where, fieldName));
                    }
                    object->SetField(index, report->m_fieldNames.value(index));
                }
                break;
            }
            case ObjectKind::Picture: {
                QJsonObject blankObject;
                if (item.Object("blankPicture", blankObject)) {
                    const Reader blank(blankObject, where + QStringLiteral(", blankPicture"), error);
                    const double width = blank.Number("width");
                    const double height = blank.Number("height");
                    if (width > Picture::MaxSide || height > Picture::MaxSide) {
                        return fail(
                            QStringLiteral("%1: a blank picture may be at most %2 pixels wide and high")
                                .arg(where)
                                .arg(Picture::MaxSide));
                    }
                    // Below one pixel is the empty picture; clamped first, as a side far below
                    // zero does not fit an int.
                    const QPair<int, int> size(static_cast<int>(std::max(width, 0.0)),
                                               static_cast<int>(std::max(height, 0.0)));
                    auto found = blanks.find(size);
                    if (found == blanks.end()) {
                        found = blanks.insert(size, Picture::Blank(size.first, size.second));
                    }
                    object->SetPicture(*found);
                }
                break;
            }
            }
            ReportObject* added = &section->Append(std::move(object));
            const QString key = UCase(added->Name());
            if (!report->m_objectByName.contains(key)) {
                report->m_objectByName.insert(key, added);
            }
        }
        report->m_sections.push_back(std::move(section));
    }
    if (!error.isEmpty()) {
        return fail(error);
    }
    return report;
}
