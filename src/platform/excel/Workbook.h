#pragma once

// A roster workbook (.xls, BIFF5 or BIFF8) read as a read-only database, in the words of the
// database layer: a Database whose TableDefs are the worksheets in workbook order, and a
// Recordset over one worksheet whose Fields are its columns.
//
// How a worksheet becomes a table:
// - The first row gives the field names; every later row is one record, in sheet order, up to
//   the sheet's last used row (rows with no cell in between are records too, all of them Null).
// - Fields().Count() is the sheet's column count: every column up to the last used one in any
//   row, the heading row included, or as far as the size the sheet states for itself reaches.
// - Field names: a text heading as it stands (not trimmed, line breaks kept); a number heading in
//   plain decimal form ("2024"); a date heading as its date text. An empty heading cell becomes
//   "F" followed by its 1-based column number ("F3" for the third column), as the roster
//   mapping can still show and choose it; should the workbook itself use that name for another
//   column, "_2", "_3"... is appended until the name is unique. Names typed twice are kept as
//   they stand; a lookup by name then finds the leftmost.
// - Cells, per cell (not per column, so a column that mixes numbers and text loses nothing):
//     empty cell                           Type dbText, Value nothing (Null)
//     text cell, any length                Type dbText (10), Value its text unchanged
//     number cell                          Type dbDouble (7), Value a double (an 11-digit
//                                          identity number is exact)
//     date, date-and-time, time cell       Type dbDate (8), Value a text "YYYY-MM-DD",
//                                          "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS"; a date whose
//                                          value holds a time of day keeps it, whatever the
//                                          cell's format shows
//     true / false cell                    Type dbDouble, Value 1 or 0
//     error cell (#DIV/0!, #N/A...)        Type dbText, Value nothing: an error is no value
//     formula cell                         its result as the workbook stored it, read as the
//                                          cell of that kind above (a text result from the
//                                          record that carries it); an error result, an empty
//                                          text result or no stored result reads as empty
//   So Value().toText() is the cell's text for every kind, and Value().isEmpty() is an empty
//   cell.
//
// Failure: opening fails (nullptr) for a missing file, a folder, an empty file, a file that is
// not a workbook, a corrupt or truncated workbook, an encrypted or password-protected one, a
// workbook with no worksheet or whose first worksheet cannot be read, and a file of more than
// 256 MB; nothing throws. The file is only ever read.
//
// The workbook is read whole at the open, by our own reader of the compound document and of the
// workbook's records, and kept in memory; nothing reads the file after the open. The reader
// checks every count and length against the bytes there are, so that no file, however damaged,
// makes it read out of bounds, loop or take memory out of proportion to the file.

#include "platform/basic/Variant.h"

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace Excel {

// Field types, numbered as the database layer numbers them.
enum FieldType : int {
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
};

class WorkbookImage;

// One column of a recordset: its heading, and the cell of the current record.
class Field {
public:
    const QString& Name() const { return m_name; }
    // The kind of the current record's cell (see the table above); dbText when there is no
    // current record.
    int Type() const { return m_type; }
    // The current record's cell; nothing (Null) for an empty cell or when there is no current
    // record.
    const Variant& Value() const { return m_value; }

private:
    friend class Recordset;
    QString m_name;
    int m_type = dbText;
    Variant m_value;
};

// The fields of a recordset, by 0-based position (leftmost column 0) or by name.
class FieldCollection {
public:
    int Count() const { return static_cast<int>(m_fields.size()); }
    // nullptr when position is outside 0..Count()-1.
    const Field* operator[](int position) const;
    // The leftmost field whose name equals name without regard to letter case (SameText);
    // nullptr when there is none.
    const Field* operator[](QStringView name) const;

private:
    friend class Recordset;
    std::vector<Field> m_fields;
};

// A worksheet, listed in the order of the workbook's sheet tabs.
class TableDef {
public:
    // The worksheet's name as shown on its tab.
    const QString& Name() const { return m_name; }

private:
    friend class Database;
    QString m_name;
    unsigned short m_sheetIndex = 0;
};

class TableDefCollection {
public:
    int Count() const { return static_cast<int>(m_tables.size()); }
    // nullptr when position is outside 0..Count()-1.
    const TableDef* operator[](int position) const;
    // The first worksheet whose name equals name without regard to letter case; nullptr when
    // there is none.
    const TableDef* operator[](QStringView name) const;

private:
    friend class Database;
    std::vector<TableDef> m_tables;
};

// Reads one worksheet record by record. It keeps the workbook for itself, so it stays usable
// after its Database is gone.
class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    const FieldCollection& Fields() const { return m_fields; }
    // The number of records: the sheet's rows after the heading row.
    int RecordCount() const { return m_recordCount; }
    // True when there is no current record: past the last one, or the sheet has none.
    bool Eof() const { return m_current >= m_recordCount; }
    // Makes the first record current (Eof() when there is none).
    void MoveFirst();
    // Makes the next record current; past the last one Eof() becomes true and the fields read
    // Null. Does nothing once Eof() is true.
    void MoveNext();

private:
    friend class Database;
    Recordset() = default;
    void NameFields(const std::vector<QString>& headings);
    void LoadCurrent();

    std::shared_ptr<const WorkbookImage> m_workbook;
    unsigned short m_sheetIndex = 0;
    FieldCollection m_fields;
    int m_recordCount = 0;
    int m_current = 0; // 0-based record number; the sheet row is m_current + 1
};

// An open workbook. Never writes to the file.
class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The worksheets in workbook order; TableDefs()[0] is the first worksheet. Never empty.
    const TableDefCollection& TableDefs() const { return m_tableDefs; }

    // A recordset over the worksheet named tableName (without regard to letter case), positioned
    // on its first record. nullptr when the workbook has no such worksheet or the worksheet
    // cannot be read; the database stays usable.
    std::unique_ptr<Recordset> OpenRecordset(QStringView tableName) const;

private:
    friend std::unique_ptr<Database> OpenDatabase(const QString& path, bool readOnly);
    Database() = default;
    void AddTable(const QString& name, unsigned short sheetIndex);

    std::shared_ptr<const WorkbookImage> m_workbook;
    TableDefCollection m_tableDefs;
};

// Opens the workbook at path. readOnly is taken as the callers pass it; the file is read-only
// either way. nullptr on failure (see the top of this file).
std::unique_ptr<Database> OpenDatabase(const QString& path, bool readOnly);

} // namespace Excel
