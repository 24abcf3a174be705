#include "platform/excel/Workbook.h"

#include "platform/basic/Numbers.h"
#include "platform/basic/TextCase.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace excel {

// The open FreeXL handle, shared by a Database and the recordsets opened on it. FreeXL reads
// from one active worksheet at a time, so the handle remembers which one that is.
class WorkbookHandle {
public:
    struct Closer {
        void operator()(const void* handle) const { freexl_close(handle); }
    };

    explicit WorkbookHandle(const void* handle) : m_handle(handle) {}

    const void* get() const { return m_handle.get(); }

    bool Select(unsigned short sheetIndex) {
        if (m_selected && m_activeSheet == sheetIndex) {
            return true;
        }
        if (freexl_select_active_worksheet(get(), sheetIndex) != FREEXL_OK) {
            m_selected = false;
            return false;
        }
        m_selected = true;
        m_activeSheet = sheetIndex;
        return true;
    }

    // FreeXL hands out a shared-string cell as a pointer into its table of shared strings, the
    // same pointer for every cell of the same text. Rosters repeat texts a lot (schools, classes,
    // first names), so a small cache by pointer spares most conversions and allocations; the
    // QString copies share one buffer.
    const QString& SharedText(const char* utf8) {
        const auto slot = (reinterpret_cast<std::uintptr_t>(utf8) >> 3) % m_sharedTexts.size();
        auto& entry = m_sharedTexts[slot];
        if (entry.first != utf8) {
            entry.first = utf8;
            entry.second = QString::fromUtf8(utf8);
        }
        return entry.second;
    }

private:
    std::unique_ptr<const void, Closer> m_handle;
    std::array<std::pair<const char*, QString>, 4093> m_sharedTexts{};
    unsigned short m_activeSheet = 0;
    bool m_selected = false;
};

namespace {

// Every workbook FreeXL can read sits in a compound document, whose first sector is 512 bytes
// and begins with this signature. Checking it here keeps plain garbage away from the library.
constexpr std::array<unsigned char, 8> kCompoundSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr qint64 kCompoundHeaderSize = 512;

bool LooksLikeCompoundDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kCompoundHeaderSize) {
        return false;
    }
    std::array<char, kCompoundSignature.size()> head{};
    if (file.read(head.data(), head.size()) != static_cast<qint64>(head.size())) {
        return false;
    }
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (static_cast<unsigned char>(head[i]) != kCompoundSignature[i]) {
            return false;
        }
    }
    return true;
}

// One cell as the layer hands it over. Text is FreeXL's UTF-8.
void ReadCell(WorkbookHandle& workbook, unsigned int row, unsigned short column, int& type, Variant& value) {
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(workbook.get(), row, column, &cell) != FREEXL_OK) {
        type = dbText;
        value.clear();
        return;
    }
    switch (cell.type) {
    case FREEXL_CELL_INT:
        type = dbDouble;
        value = Variant(static_cast<double>(cell.value.int_value));
        return;
    case FREEXL_CELL_DOUBLE:
        type = dbDouble;
        value = Variant(cell.value.double_value);
        return;
    case FREEXL_CELL_SST_TEXT:
        type = dbText;
        value = Variant(cell.value.text_value ? workbook.SharedText(cell.value.text_value) : QString());
        return;
    case FREEXL_CELL_TEXT:
        type = dbText;
        value = Variant(QString::fromUtf8(cell.value.text_value ? cell.value.text_value : ""));
        return;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        type = dbDate;
        value = Variant(QString::fromUtf8(cell.value.text_value ? cell.value.text_value : ""));
        return;
    default:
        type = dbText;
        value.clear();
        return;
    }
}

bool NameTaken(const std::vector<Field>& fields, std::size_t count, const QString& name,
               const std::vector<QString>& headings) {
    for (const QString& heading : headings) {
        if (SameText(heading, name)) {
            return true;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (SameText(fields[i].Name(), name)) {
            return true;
        }
    }
    return false;
}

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
    for (std::size_t k = 0; k < headings.size(); ++k) {
        if (!headings[k].isEmpty()) {
            fields[k].m_name = headings[k];
            continue;
        }
        const QString base = QStringLiteral("F%1").arg(k + 1);
        QString name = base;
        for (int suffix = 2; NameTaken(fields, k, name, headings); ++suffix) {
            name = base + QStringLiteral("_%1").arg(suffix);
        }
        fields[k].m_name = name;
    }
}

void Recordset::LoadCurrent() {
    // Another recordset on the same workbook may have made a different sheet active.
    const bool readable = !Eof() && m_workbook->Select(m_sheetIndex);
    const unsigned int row = static_cast<unsigned int>(m_current) + 1;
    unsigned short column = 0;
    for (Field& field : m_fields.m_fields) {
        if (readable) {
            ReadCell(*m_workbook, row, column, field.m_type, field.m_value);
        } else {
            field.m_type = dbText;
            field.m_value.clear();
        }
        ++column;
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
    if (!table || !m_workbook->Select(table->m_sheetIndex)) {
        return nullptr;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(m_workbook->get(), &rows, &columns) != FREEXL_OK) {
        return nullptr;
    }

    std::unique_ptr<Recordset> recordset(new Recordset());
    recordset->m_workbook = m_workbook;
    recordset->m_sheetIndex = table->m_sheetIndex;
    recordset->m_recordCount = rows > 0 ? static_cast<int>(rows - 1) : 0;

    // The headings first, so that a made-up name for an empty one can avoid every real name.
    std::vector<QString> headings(columns);
    if (rows > 0) {
        int type = dbText;
        Variant value;
        for (unsigned short k = 0; k < columns; ++k) {
            ReadCell(*m_workbook, 0, k, type, value);
            headings[k] = value.toText();
        }
    }
    recordset->NameFields(headings);
    recordset->MoveFirst();
    return recordset;
}

std::unique_ptr<Database> OpenDatabase(const QString& path, bool /*readOnly: never written either way*/) {
    const QFileInfo info(path);
    if (!info.isFile() || !LooksLikeCompoundDocument(path)) {
        return nullptr;
    }
    const void* raw = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &raw);
    // FreeXL wants its handle closed even when the open failed.
    auto workbook = std::make_shared<WorkbookHandle>(raw);
    if (opened != FREEXL_OK || !raw) {
        return nullptr;
    }

    unsigned int password = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK ||
        password == FREEXL_BIFF_OBFUSCATED) {
        return nullptr;
    }
    unsigned int sheetCount = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount == 0) {
        return nullptr;
    }
    sheetCount = std::min<unsigned int>(sheetCount, 0xFFFF);

    std::unique_ptr<Database> database(new Database());
    database->m_workbook = workbook;
    for (unsigned int s = 0; s < sheetCount; ++s) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(raw, static_cast<unsigned short>(s), &name) != FREEXL_OK) {
            return nullptr;
        }
        database->AddTable(QString::fromUtf8(name ? name : ""), static_cast<unsigned short>(s));
    }
    // A workbook whose first sheet cannot be read is of no use to anybody.
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (!workbook->Select(0) || freexl_worksheet_dimensions(raw, &rows, &columns) != FREEXL_OK) {
        return nullptr;
    }
    return database;
}

} // namespace excel
