#!/usr/bin/python3
"""Writes the sample workbooks of the two Excel imports into resources/:
合同数据导入模板.xls (contracts) and 往来单位资料导入模板.xls (counterparties).

Usage: /usr/bin/python3 tools/make_import_template.py [output folder]
Needs python3-xlwt (Debian), which writes the .xls (BIFF8) format the import windows
offer; the files are committed, so building the program does not need xlwt.

The first row of each carries the column names its import looks for; the second row
is one example that passes every check, so each template itself imports. The rows a
user fills below it (FILLED_ROWS of them) keep each column's format: text for every
column of codes, numbers to dial and other texts, so that a postcode 010020 or an
account of 19 digits stays as typed; dates as yyyy-mm-dd; the amount as a number.
Each column is wide enough for its title and its example.
"""
import datetime
import os
import sys

import xlwt

CONTRACTS = [
    ("合同编号", "示例-0001"),
    ("合同名称", "办公设备采购合同"),
    ("合同分类", "采购合同"),
    ("所属项目", ""),
    ("合同形式", "书面合同"),
    ("执行方式", ""),
    ("收付类型", "付款"),
    ("合同金额", 12800.5),
    ("结算方式", "银行转账"),
    ("货币类型", "人民币"),
    ("责任部门", "办公室"),
    ("责任人", "张三"),
    ("业务员", "李四"),
    ("合同标的", "打印机两台"),
    ("签订日期", datetime.date(2024, 3, 1)),
    ("开始日期", datetime.date(2024, 3, 5)),
    ("结束日期", datetime.date(2025, 3, 4)),
    ("合同主要内容", "供货、安装及一年保修"),
    ("合同异常情况", ""),
    ("合同甲方", "本公司"),
    ("甲方负责人", "王五"),
    ("合同乙方", "某某办公设备有限公司"),
    ("乙方负责人", "赵六"),
    ("合同状态", "执行中"),
    ("合同归档", "否"),
    ("实物合同位置", "档案柜一"),
    ("录入日期", datetime.date(2024, 3, 1)),
    ("录入人", "系统管理员"),
    ("修改人", ""),
    ("修改日期", ""),
    ("备注", "此行为示例，导入前请删除或改写"),
]

# Every column is text: codes, telephone numbers and account numbers keep leading
# zeros and long digit strings as typed.
COUNTERPARTIES = [
    ("单位编号", "示例-0001"),
    ("单位名称", "北京示例物流有限公司"),
    ("单位分类", ""),
    ("联系人", "张三"),
    ("联系电话", "010-12345678"),
    ("传真", "010-12345679"),
    ("手机", "13800000000"),
    ("联系地址", "北京市朝阳区示例路1号"),
    ("邮政编码", "100020"),
    ("开户银行", "示例银行北京分行"),
    ("银行帐号", "6222000000000000000"),
    ("税号", "91110105000000000X"),
    ("公司法人", "李四"),
    ("电子邮件", "info@example.com"),
    ("备注", "此行为示例，导入前请删除或改写"),
]

TEMPLATES = [
    ("合同数据导入模板.xls", CONTRACTS),
    ("往来单位资料导入模板.xls", COUNTERPARTIES),
]


# The rows below the example that carry the column formats.
FILLED_ROWS = 1000
DATE_COLUMNS = {"签订日期", "开始日期", "结束日期", "录入日期", "修改日期"}


def display_width(text):
    """Characters a value shows, a Chinese one counted as two."""
    return sum(2 if ord(ch) > 0x2E80 else 1 for ch in text)


def column_style(name, example):
    if name in DATE_COLUMNS:
        return xlwt.easyxf(num_format_str="yyyy-mm-dd")
    if isinstance(example, str):
        return xlwt.easyxf(num_format_str="@")
    return xlwt.easyxf(num_format_str="0.00")


def write(path, columns):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    bold = xlwt.easyxf("font: bold on")
    for column, (name, example) in enumerate(columns):
        style = column_style(name, example)
        sheet.write(0, column, name, bold)
        sheet.write(1, column, example if example != "" else None, style)
        # A typed cell takes the format of its empty cell, in Excel and in Calc alike.
        for row in range(2, 2 + FILLED_ROWS):
            sheet.write(row, column, None, style)
        sheet.col(column).set_style(style)
        shown = 10 if name in DATE_COLUMNS else display_width(str(example))
        sheet.col(column).width = 256 * max(12, display_width(name) + 4, shown + 4)
    book.save(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    for name, columns in TEMPLATES:
        write(os.path.join(folder, name), columns)


if __name__ == "__main__":
    main()
