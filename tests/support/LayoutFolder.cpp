#include "LayoutFolder.h"

#include "platform/dao/Recordset.h"
#include "platform/forms/Program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

LayoutFolder::LayoutFolder() : m_previousCurrent(QDir::currentPath()) {
    Forms::SetProgramFolder(m_dir.path());
    Forms::MakeProgramFolderCurrent();
}

LayoutFolder::~LayoutFolder() {
    QDir::setCurrent(m_previousCurrent);
    Forms::SetProgramFolder(QString());
}

bool LayoutFolder::MakeShippedDatabase() const {
    // The tool sits in the build tree beside this test binary's folder.
    const QString tool = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("../../src/layoutdb/make_layout_db"));
    if (!QFileInfo(tool).isExecutable())
        return false;
    QProcess process;
    process.start(tool, {QStringLiteral(SORVINTA_SOURCE_DIR "/resources/layout-schema.sql"), DatabasePath()});
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool AddRow(Dao::Database& db, const QString& table, const ColumnValues& values) {
    const auto rs = db.OpenRecordset(table);
    if (!rs || !rs->AddNew())
        return false;
    for (const auto& [column, value] : values) {
        if (!rs->Fields(column).SetValue(Variant(value)))
            return false;
    }
    return rs->Update();
}

bool AddFormTypes(Dao::Database& db, const ColumnValues& codesAndNames) {
    for (const auto& [code, name] : codesAndNames) {
        if (!AddRow(db, QStringLiteral("Kod_001"),
                    {{QStringLiteral("Sec_Kod"), code}, {QStringLiteral("Sec_Ad"), name}}))
            return false;
    }
    return true;
}

QStringList ColumnOf(Dao::Database& db, const QString& table, const QString& column) {
    QStringList values;
    const auto rs = db.OpenRecordset(table);
    if (!rs)
        return values;
    for (bool row = rs->MoveFirst(); row && !rs->Eof(); row = rs->MoveNext()) {
        const Variant value = rs->Fields(column).Value();
        values << (value.isEmpty() ? QStringLiteral("<null>") : value.toText());
    }
    return values;
}

QStringList RowOf(Dao::Database& db, const QString& table, const QString& code) {
    QStringList values;
    const auto rs = db.OpenQuery(table, QStringLiteral("Sec_Kod"), Variant(code));
    if (!rs || !rs->MoveFirst())
        return values;
    for (int i = 0; i < rs->FieldCount(); ++i) {
        const Variant value = rs->Fields(i).Value();
        values << (value.isEmpty() ? QStringLiteral("<null>") : value.toText());
    }
    return values;
}
