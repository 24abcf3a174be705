#include "platform/excel/Workbook.h"

#include "platform/basic/TextCase.h"

#include "platform/excel/WorkbookImage.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <utility>

namespace Excel {

namespace {

// No worksheet of either version holds more than this; a larger file is not read at all.
constexpr qint64 MaxWorkbookBytes = qint64{256} << 20;

template <typename Item> const Item* ItemAt(const std::vector<Item>& items, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= items.size()) {
        return nullptr;
    }
    return &items[static_cast<std::size_t>(position)];
}

template <typename Item> const Item* ItemNamed(const std::vector<Item>& items, QStringView name) {
    const QString wanted = name.toString();
    for (const Item& item : items) {
        if (SameText(item.Name(), wanted)) {
            return &item;
        }
    }
    return nullptr;
}

} // namespace

const Field* FieldCollection::operator[](int position) const {
    return ItemAt(m_fields, position);
}

const Field* FieldCollection::operator[](QStringView name) const {
    return ItemNamed(m_fields, name);
}

const TableDef* TableDefCollection::operator[](int position) const {
    return ItemAt(m_tables, position);
}

const TableDef* TableDefCollection::operator[](QStringView name) const {
    return ItemNamed(m_tables, name);
}

Recordset::~Recordset() = default;

void Recordset::MoveFirst() {
    m_current = 0;
    LoadCurrent();
}

void Recordset::MoveNext() {
    if (Eof()) {
        return;
    }
    ++m_current;
    LoadCurrent();
}

void Recordset::NameFields(const std::vector<QString>& headings) {
    std::vector<Field>& fields = m_fields.m_fields;
    fields.resize(headings.size());
    // The names in use, in UCase form (SameText compares by it): every heading of the sheet and
    // every name made up so far. A set, since a damaged sheet can bring thousands of empty
    // headings.
    QSet<QString> taken;
    for (const QString& heading : headings) {
        taken.insert(UCase(heading));
    }
    for (std::size_t k = 0; k < headings.size(); ++k) {
        if (!headings[k].isEmpty()) {
            fields[k].m_name = headings[k];
            continue;
        }
        const QString base = QStringLiteral("F%1").arg(k + 1);
        QString name = base;
        for (int suffix = 2; taken.contains(UCase(name)); ++suffix) {
            name = base + QStringLiteral("_%1").arg(suffix);
        }
        taken.insert(UCase(name));
        fields[k].m_name = name;
    }
}

void Recordset::LoadCurrent() {
    WorkbookImage::RowReader row =
        m_workbook->Row(m_sheetIndex, Eof() ? 0 : static_cast<std::uint32_t>(m_current) + 1);
    for (Field& field : m_fields.m_fields) {
        if (Eof()) {
            field.m_type = dbText;
            field.m_value.clear();
        } else {
            row.Next(field.m_type, field.m_value);
        }
    }
}

Database::~Database() = default;

void Database::AddTable(const QString& name, unsigned short sheetIndex) {
    TableDef table;
    table.m_name = name;
    table.m_sheetIndex = sheetIndex;
    m_tableDefs.m_tables.push_back(std::move(table));
}

std::unique_ptr<Recordset> Database::OpenRecordset(QStringView tableName) const {
    const TableDef* table = m_tableDefs[tableName];
    if (!table) {
        return nullptr;
    }
    const WorkbookImage::Sheet& sheet = m_workbook->Sheets()[table->m_sheetIndex];
    if (!sheet.readable) {
        return nullptr;
    }

    std::unique_ptr<Recordset> recordset(new Recordset());
    recordset->m_workbook = m_workbook;
    recordset->m_sheetIndex = table->m_sheetIndex;
    recordset->m_recordCount = sheet.rows > 0 ? static_cast<int>(sheet.rows - 1) : 0;

    // The headings first, so that a made-up name for an empty one can avoid every real name.
    std::vector<QString> headings(sheet.columns);
    if (sheet.rows > 0) {
        WorkbookImage::RowReader row = m_workbook->Row(table->m_sheetIndex, 0);
        int type = dbText;
        Variant value;
        for (QString& heading : headings) {
            row.Next(type, value);
            heading = value.toText();
        }
    }
    recordset->NameFields(headings);
    recordset->MoveFirst();
    return recordset;
}

std::unique_ptr<Database> OpenDatabase(const QString& path, bool /*readOnly: never written either way*/) {
    if (!QFileInfo(path).isFile()) {
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    // Read whole and then only looked at: the file may change on disk meanwhile without harm
    // (what it has by then is what is read). Its size is taken once it is open, for that reason.
    const qint64 size = file.size();
    if (size > MaxWorkbookBytes) {
        return nullptr;
    }
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    const qint64 got = file.read(bytes.data(), size);
    if (got < 0) {
        return nullptr;
    }
    bytes.truncate(static_cast<qsizetype>(got));
    std::shared_ptr<const WorkbookImage> image = WorkbookImage::FromFile(bytes);
    // A workbook whose first sheet cannot be read is of no use to anybody.
    if (!image || !image->Sheets().front().readable) {
        return nullptr;
    }

    std::unique_ptr<Database> database(new Database());
    database->m_workbook = image;
    const auto& sheets = image->Sheets();
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        database->AddTable(sheets[s].name, static_cast<unsigned short>(s));
    }
    return database;
}

} // namespace Excel
