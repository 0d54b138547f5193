#pragma once
// The three classifications held as trees (contract categories, projects, counterparty
// categories) share one window and one add/edit dialog; a member says where they differ.
#include "refdata/store/category_nodes.h"

#include <QString>

namespace polan {

// A control that differs by member in its object name and its caption.
struct NamedControl
{
    QString objectName;
    QString caption;
};

struct CategoryTreeTexts
{
    QString nameEmpty;          // "提示", information
    QString nameQuote;          // "提示", information
    QString nameExists;         // "重复", error
    QString editEmptyTable;     // "提示", information
    QString editRoot;           // "错误", error
    QString deleteEmptyTable;   // "提示", information
    QString deleteRoot;         // "错误", error
    QString deleteWithChildren; // "错误", error
    QString deleteConfirm;      // "提示", question; %1 is the node's name
    QString chooseRoot;         // "错误", error; empty: the root may be chosen like any node
    QString searchQuote;        // "失败", warning
};

// The table, its name column and the carrier of the names come from CategoryTable.
struct CategoryTreeMember : CategoryTable
{
    QString unit;     // the window's object name is frm + unit, its dialog's frm + unit + _add
    QString rootName; // the root is known by this name

    // The tree window.
    QString caption;
    QString groupCaption;
    QString searchLabel;
    QString searchHint;
    QString pickHint;          // Lblhint, shown only while picking
    bool chooseButton = false; // BtnSelect; without it only a double-click chooses
    NamedControl popAdd;       // the tree's pop-up items
    NamedControl popEdit;
    NamedControl popDelete;
    QString rightColumn; // when set, read on opening: without it no new, edit or delete

    // The add/edit dialog.
    QString addCaption;
    QString editCaption;
    NamedControl parentLabel; // the caption is that of the label before it
    NamedControl nameBox;

    CategoryTreeTexts texts;
};

const CategoryTreeMember &ContractCategories();
const CategoryTreeMember &ProjectCategories();
const CategoryTreeMember &CounterpartyCategories();

} // namespace polan
