#pragma once

#include "platform/dao/Database.h"

// Brings a layout database of an older installation up to the tables and columns the program
// uses. Each step works on the Step 1 window's open connection (nullptr when the file could not
// be opened), shows nothing, and stands alone: a step that fails (its table or column is there
// already, its table is missing, the file is read-only) changes nothing and the next one runs.
// Existing tables, columns and indexes are never changed; missing columns go at the end of
// their table.

// "Kapama 1" to "Kapama 6" (1 character) and "Barkod" (50) on an existing print table "AnaKod".
void AddAnaKodColumns(Dao::Database* db);
// "Y21" to "Y35" (50 characters each) on "Sabit".
void AddSabitColumns(Dao::Database* db);
// "sabit2": Sec_Kod (3), cek1 to cek20 (1), with its index "Sec_Kod".
void CreateSabit2Table(Dao::Database* db);
// "sabit3": Sec_Kod (3), ResimKlasor (255), ResimSol, ResimUst, ResimGen, ResimYuk (10),
// ResimExc (255), ResimAln (50), with its index "Sec_Kod".
void CreateSabit3Table(Dao::Database* db);
// font1 to font20 (2 characters each) on "sabit2".
void AddSabit2FontColumns(Dao::Database* db);
// BarkodSol, BarkodUst, BarkodGen, BarkodYuk (10), BarkodExc (255), BarkodAln (50) on "Sabit3".
void AddSabit3BarcodeColumns(Dao::Database* db);

// The six steps above in that order, as the Step 1 window's load runs them. Creating sabit2
// before appending its font columns puts font1 to font20 at positions 21 to 40 of a new table.
void RunSchemaSetup(Dao::Database* db);
