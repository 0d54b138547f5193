#!/usr/bin/env python3
"""Writes the report templates of the statistics' result windows into
resources/report/ (the build copies them into the program folder's report/).

Each template lists the rows of the data link RMDBDataSet1 (the window's grid rows,
in their order) under a title and a framed column head repeated on every page, with
the page number at the foot and the row count and money sums at the end. The files
are the report engine's JSON; the program's designer may change them afterwards.
Every cell wraps and grows with its text, so no value is cut; the columns hold
program-made numbers (HT-20261212-0001), dates and amounts up to 999,999,999.99 on
one line.

    python3 tools/make_stats_reports.py [output folder]
"""
import json
import os
import sys

LINK = "RMDBDataSet1"
HERE = os.path.dirname(os.path.abspath(__file__))

# file, title, columns (field, title, width in mm, money); the money columns are summed.
REPORTS = [
    ("htsfkmxinfo.rmf", "合同收付款明细统计", [
        ("htbh", "合同编号", 32, False), ("htmc", "合同名称", 48, False), ("htfl", "合同分类", 22, False),
        ("sfklx", "收付类型", 16, False), ("sfbh", "收付编号", 29, False), ("fpje", "发票金额", 26, True),
        ("sjje", "实际金额", 26, True), ("jsfs", "结算方式", 20, False), ("sfrq", "收付日期", 22, False),
        ("bz", "备注", 26, False)]),
    ("htsfkhzinfo.rmf", "合同收付款汇总统计", [
        ("htbh", "合同编号", 32, False), ("htmc", "合同名称", 52, False), ("htfl", "合同分类", 24, False),
        ("htje", "合同金额", 28, True), ("money_type", "货币类型", 18, False), ("sjzje", "实际金额", 28, True),
        ("sqje", "所欠金额", 28, True), ("fpzje", "发票金额", 28, True), ("wkpje", "未开票金额", 29, True)]),
    ("wldwsfkhzinfo.rmf", "往来单位收付款汇总统计", [
        ("htjf", "合同甲方", 44, False), ("htyf", "合同乙方", 44, False), ("htfl", "合同分类", 22, False),
        ("htje", "合同金额", 28, True), ("money_type", "货币类型", 18, False), ("sjzje", "实际金额", 28, True),
        ("sqje", "所欠金额", 28, True), ("fpzje", "发票金额", 28, True), ("wkpje", "未开票金额", 27, True)]),
    ("ywysfkhzinfo.rmf", "业务员业绩汇总", [
        ("ywy", "业务员", 36, False), ("htfl", "合同分类", 36, False), ("htje", "合同金额", 34, True),
        ("money_type", "货币类型", 21, False), ("sjzje", "实际金额", 35, True), ("sqje", "所欠金额", 35, True),
        ("fpzje", "发票金额", 35, True), ("wkpje", "未开票金额", 35, True)]),
    ("htzxqkinfo.rmf", "合同执行情况查询", [
        ("htbh", "合同编号", 32, False), ("htmc", "合同名称", 48, False), ("htfl", "合同分类", 22, False),
        ("htzt", "合同状态", 20, False), ("rq", "执行日期", 22, False), ("zxjd", "执行进度", 24, False),
        ("zrr", "执行责任人", 22, False), ("htzxqksm", "合同执行情况说明", 77, False)]),
    ("htbgqkinfo.rmf", "合同变更情况查询", [
        ("htbh", "合同编号", 29, False), ("htmc", "合同名称", 33, False), ("bgbh", "变更编号", 29, False),
        ("bgxm", "变更项目", 20, False), ("bgrq", "变更日期", 21, False), ("bgq", "变更前", 32, False),
        ("bgh", "变更后", 32, False), ("bgsm", "变更说明", 35, False), ("sqr", "申请人", 18, False),
        ("pzr", "批准人", 18, False)]),
    ("htwyqkinfo.rmf", "合同违约情况查询", [
        ("htbh", "合同编号", 30, False), ("htmc", "合同名称", 40, False), ("wybh", "违约编号", 29, False),
        ("dfdsr", "对方当事人", 30, False), ("wyje", "违约金额", 26, True), ("wyyy", "违约原因", 42, False),
        ("cljg", "处理结果", 30, False), ("wyksrq", "违约开始日期", 20, False), ("wyjsrq", "违约结束日期", 20, False)]),
    ("htspqkinfo.rmf", "合同索赔情况查询", [
        ("htbh", "合同编号", 32, False), ("htmc", "合同名称", 46, False), ("spbh", "索赔编号", 29, False),
        ("sprq", "索赔日期", 22, False), ("spyj", "索赔依据", 40, False), ("spfs", "索赔方式", 28, False),
        ("spje", "索赔金额", 28, True), ("spyy", "索赔原因", 42, False)]),
]

ROW = 7  # mm
MONEY = "#,##0.00"  # the one money format of every print


def text(expression, x, width, height=ROW, **style):
    o = {"kind": "text", "rect": [x, 0, width, height], "text": expression}
    o.update(style)
    return o


def cell(expression, x, width, **style):
    """A cell of the table: it wraps and grows its row with its text."""
    return text(expression, x, width, wrap=True, stretch=True, **style)


def cells(columns, make):
    objects, x = [], 0
    for column in columns:
        objects.append(make(column, x))
        x += column[2]
    return objects


def template(title, columns):
    width = sum(c[2] for c in columns)
    head = cells(columns, lambda c, x: cell(c[1], x, c[2], bold=True, align="center", frame="ltrb"))
    row = cells(columns, lambda c, x: cell('[%s."%s"]' % (LINK, c[0]), x, c[2], frame="ltrb", size=9,
                                            **({"align": "right", "format": MONEY} if c[3] else {})))
    total = [cell("合计：[COUNT(%s)] 条" % LINK, 0, columns[0][2] + columns[1][2], bold=True, size=9)]
    x = 0
    for c in columns:
        if c[3]:
            total.append(cell('[SUM(%s."%s")]' % (LINK, c[0]), x, c[2], bold=True, align="right", format=MONEY,
                              size=9))
        x += c[2]
    return {
        "polanReport": 1,
        "page": {"size": "A4", "orientation": "landscape", "margins": [15, 12, 15, 12]},
        "bands": [
            {"kind": "reportTitle", "height": 18, "objects": [
                dict(text(title, 0, width, 11, size=16, bold=True, align="center"), name="Title"),
                {"kind": "text", "rect": [0, 11, width, 6], "text": "打印日期：[Date]", "align": "right", "size": 9}]},
            {"kind": "pageHeader", "height": ROW, "objects": head},
            {"kind": "masterData", "height": ROW, "link": LINK, "objects": row},
            {"kind": "pageFooter", "height": 8, "objects": [
                text("第 [Page#] 页 共 [TotalPages] 页", 0, width, 8, size=9, align="center")]},
            {"kind": "reportSummary", "height": ROW + 2, "objects": total},
        ],
    }


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "resources", "report")
    os.makedirs(out, exist_ok=True)
    for name, title, columns in REPORTS:
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            json.dump(template(title, columns), f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
