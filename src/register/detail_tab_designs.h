#pragma once
// What differs between the five detail tabs: table, data object, rights, grid
// columns, texts and the record editor they open.
#include "platform/ui/data_grid.h"

#include <functional>
#include <memory>

namespace polan {
namespace db {
class Query;
}
class RecordEditor;

struct DetailTabDesign
{
    QString caption;                   // "  收付款记录  "
    QString prefix;                    // the tool buttons are TBtn<prefix>_Add ...
    QString gridName;                  // "DBGridEh_Sfkjl"
    QString table;                     // "sfkjl"
    db::Query &(*records)() = nullptr; // reopened for every contract
    QString rights[3];                 // add, edit, delete
    QVector<ui::GridColumn> columns;
    QString addEmpty; // no contract to add a record to
    QString editEmpty;
    QString deleteEmpty;
    QString deleteQuestion; // "%1" stands for the record's number where the tab names it
    QString numberColumn;   // the number named in the delete question, if any
    QString exportEmpty;
    QString exportQuestion;
    // Makes the tab's record editor; empty while that editor is not part of the program.
    std::function<std::unique_ptr<RecordEditor>(bool addMode, QWidget *parent)> editor;
};

const QVector<DetailTabDesign> &detailTabDesigns();

} // namespace polan
