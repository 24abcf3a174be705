/*
 * Searches a snapshot of the table by name and gives up with nullopt at the first step that fails;
 * FindCodeByName turns that into empty text.
 */
#include "designer/FormTypeLookup.h"

#include "platform/dao/Database.h"
#include "shell/LayoutColumns.h"

std::optional<QString> LookUpCodeByName(const QString& table, const QString& name) {
    // The connection is this function's own and closes when it returns.
    const auto database = Dao::OpenDatabase(LayoutDatabaseName);
    if (!database) {
        return std::nullopt;
    }
    const auto snapshot = database->OpenRecordset(table, Dao::RecordsetType::Snapshot);
    if (!snapshot) {
        return std::nullopt;
    }
    const auto rows = snapshot->RecordCount();
    // A negative count is a failure, kept apart from zero rows: AddFormTypeRow adds a row on empty
    // text but not on nullopt.
    if (rows < 0) {
        return std::nullopt;
    }
    if (rows == 0) {
        return QString();
    }
    if (!snapshot->FindFirst(LayoutColumns::NameColumn, Variant(name))) {
        return std::nullopt;
    }
    if (snapshot->NoMatch()) {
        return QString();
    }
    return snapshot->Fields(LayoutColumns::CodeColumn).Value().toText();
}

QString FindCodeByName(const QString& table, const QString& name) {
    return LookUpCodeByName(table, name).value_or(QString());
}
