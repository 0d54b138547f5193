#!/usr/bin/python3
"""Writes the delivered report templates, resources/report/*.rmf.

Usage: /usr/bin/python3 tools/make_report_templates.py [output folder]
The templates are committed; the build copies them into the program folder's report
folder, where users may redesign them. Geometry is in millimetres; expressions refer
to the data links by name, e.g. [RMDBDataSet1."htbh"].

Layouts: the contract forms on A4 portrait (180 mm between the margins), the two
lists on A4 landscape (267 mm); ruled tables of label and value cells, record lists
with column heads and totals, signature blocks on the two contract styles, and
"第 n 页 共 N 页" at the foot of every page.

No value is cut: every cell showing a value wraps and grows, each table row is a band
of its own so its cells grow together, headings keep with the first row they head,
and columns are wide enough for program-made numbers with four-digit serials
(HT-20261212-0001), dates and amounts up to 999,999,999.99 on one line.
"""
import json
import os
import sys

PORTRAIT_WIDTH = 180.0
LANDSCAPE_WIDTH = 267.0
ROW = 8.0  # height of a table row
MONEY = "#,##0.00"


def field(link, column):
    return '[%s."%s"]' % (link, column)


def contract(column):
    return field("RMDBDataSet1", column)


def text(rect, expression, size=10.5, bold=False, align="left", valign=None, frame="", wrap=False,
         stretch=False, fmt="", name=""):
    o = {"kind": "text", "rect": [round(v, 2) for v in rect], "text": expression}
    if name:
        o["name"] = name
    if size != 10:
        o["size"] = size
    if bold:
        o["bold"] = True
    if align != "left":
        o["align"] = align
    if valign:
        o["valign"] = valign
    if frame:
        o["frame"] = frame
    if wrap:
        o["wrap"] = True
    if stretch:
        o["stretch"] = True
    if fmt:
        o["format"] = fmt
    return o


def line(x1, y1, x2, y2, width=0.3):
    return {"kind": "line", "rect": [x1, y1, x2 - x1, y2 - y1], "lineWidth": width}


def value(rect, expression, **style):
    """A text showing data: it wraps and grows with its value."""
    return text(rect, expression, wrap=True, stretch=True, **style)


def band(kind, height, objects, link="", keep=False):
    b = {"kind": kind, "height": height}
    if link:
        b["link"] = link
    if keep:
        b["keepWithNext"] = True
    b["objects"] = objects
    return b


def page(orientation="portrait"):
    return {"size": "A4", "orientation": orientation, "margins": [15, 15, 15, 15]}


def title_band(title, width, subtitle_left="", extra=None):
    objects = [text([0, 0, width, 12], title, size=18, bold=True, align="center")]
    objects.append(line(width / 2 - 45, 12.5, width / 2 + 45, 12.5, 0.5))
    objects.append(line(width / 2 - 45, 13.3, width / 2 + 45, 13.3, 0.2))
    if subtitle_left:
        objects.append(value([0, 16, width / 2, 6], subtitle_left, size=9))
    objects.append(text([width / 2, 16, width / 2, 6], "打印日期：[Date]", size=9, align="right"))
    objects.extend(extra or [])
    return band("reportTitle", 24, objects)


def page_footer(width):
    return band("pageFooter", 10, [
        line(0, 1, width, 1, 0.2),
        text([0, 2.5, width, 6], "第 [Page#] 页 共 [TotalPages] 页", size=9, align="center"),
    ])


# The contract's fields as a ruled table: pairs of (label, column[, format]).
CONTRACT_PAIRS = [
    (("合同编号", "htbh"), ("合同名称", "htmc")),
    (("合同分类", "htfl"), ("所属项目", "ssxm")),
    (("合同形式", "htxs"), ("执行方式", "htzxfs")),
    (("收付类型", "sfklx"), ("合同状态", "htzt")),
    (("合同金额", "htje", MONEY), ("货币类型", "money_type")),
    (("结算方式", "jsfs"), ("合同标的", "htbd")),
    (("签订日期", "htqdrq"), ("合同归档", "htsfgd", "已归档;未归档")),
    (("开始日期", "start_date"), ("结束日期", "end_date")),
    (("合同甲方", "htjf"), ("甲方负责人", "htjf_fzr")),
    (("合同乙方", "htyf"), ("乙方负责人", "htyf_fzr")),
    (("责任部门", "zrbm"), ("责任人", "zrr")),
    (("业务员", "ywy"), ("实物合同位置", "swhtwz")),
    (("录入人", "lrr"), ("录入日期", "htlrrq")),
]
LABEL = 26.0
VALUE = PORTRAIT_WIDTH / 2 - LABEL


def cell_label(x, y, caption, width=LABEL, height=ROW):
    return text([x, y, width, height], caption, size=10, bold=True, align="center", frame="ltrb")


def cell_value(x, y, expression, width=VALUE, height=ROW, fmt="", align="left"):
    return value([x, y, width, height], expression, size=10, frame="ltrb", fmt=fmt, align=align)


def contract_table_bands(heading="合同基本信息"):
    """The contract's fields: a heading kept with the table, one band per ruled row of
    pairs (its cells grow together), then the long texts, each in a band of its own."""
    bands = []
    if heading:
        bands.append(band("masterData", 8, [text([0, 0, PORTRAIT_WIDTH, 7], "一、" + heading, size=11, bold=True)],
                          "RMDBDataSet1", keep=True))
    for left, right in CONTRACT_PAIRS:
        objects = []
        x = 0.0
        for cell in (left, right):
            objects.append(cell_label(x, 0, cell[0]))
            fmt = cell[2] if len(cell) > 2 else ""
            objects.append(cell_value(x + LABEL, 0, contract(cell[1]), fmt=fmt))
            x += LABEL + VALUE
        bands.append(band("masterData", ROW, objects, "RMDBDataSet1"))
    for caption, column in (("主要内容", "htzynr"), ("异常情况", "htycqk"), ("备    注", "bz")):
        bands.append(band("masterData", 12, [
            cell_label(0, 0, caption, height=12),
            value([LABEL, 0, PORTRAIT_WIDTH - LABEL, 12], contract(column), size=10, frame="ltrb", valign="top"),
        ], "RMDBDataSet1"))
    return bands


# Record lists: (caption, link, [(head, column, width, format, align)], [totalled columns])
RECORD_LISTS = {
    "payments": ("收付款记录", "RMDBDataSet2", [
        ("收付编号", "sfbh", 30, "", "left"),
        ("收付日期", "sfrq", 20, "", "center"),
        ("结算方式", "jsfs", 20, "", "center"),
        ("发票金额", "fpje", 29, MONEY, "right"),
        ("实际金额", "sjje", 29, MONEY, "right"),
        ("录入人", "lrr", 20, "", "center"),  # 系统管理员 on one line
        ("备注", "bz", 32, "", "left"),
    ], ["fpje", "sjje"]),
    "execution": ("执行情况记录", "RMDBDataSet3", [
        ("执行日期", "rq", 20, "", "center"),
        ("执行进度", "zxjd", 22, "", "center"),
        ("执行责任人", "zrr", 24, "", "center"),
        ("合同执行情况说明", "htzxqksm", 92, "", "left"),
        ("录入人", "lrr", 22, "", "center"),
    ], []),
    "changes": ("变更情况记录", "RMDBDataSet4", [
        ("变更编号", "bgbh", 30, "", "left"),
        ("变更日期", "bgrq", 20, "", "center"),
        ("变更项目", "bgxm", 20, "", "center"),
        ("变更前", "bgq", 27, "", "left"),
        ("变更后", "bgh", 27, "", "left"),
        ("变更说明", "bgsm", 28, "", "left"),
        ("申请人", "sqr", 14, "", "center"),
        ("批准人", "pzr", 14, "", "center"),
    ], []),
    "breaches": ("违约情况记录", "RMDBDataSet5", [
        ("违约编号", "wybh", 30, "", "left"),
        ("对方当事人", "dfdsr", 26, "", "left"),
        ("合同阶段", "htjd", 18, "", "center"),
        ("违约金额", "wyje", 29, MONEY, "right"),
        ("违约原因", "wyyy", 26, "", "left"),
        ("处理结果", "cljg", 26, "", "left"),
        ("开始日期", "wyksrq", 25, "", "center"),
    ], ["wyje"]),
    "claims": ("索赔情况记录", "RMDBDataSet6", [
        ("索赔编号", "spbh", 30, "", "left"),
        ("索赔日期", "sprq", 20, "", "center"),
        ("索赔依据", "spyj", 31, "", "left"),
        ("索赔方式", "spfs", 20, "", "center"),
        ("索赔金额", "spje", 29, MONEY, "right"),
        ("索赔原因", "spyy", 50, "", "left"),
    ], ["spje"]),
}


def column_expression(link, column):
    """A column name of the link, or an expression as it is (such as "[Line#]")."""
    return column if column.startswith("[") else field(link, column)


def totals_row(link, columns, width, count_text, totals, size=9.5):
    """A ruled row under a list: the count up to the first totalled column, then the
    sums under their columns."""
    first = next((i for i, c in enumerate(columns) if c[1] in totals), len(columns))
    label_width = sum(c[2] for c in columns[:first]) if totals else width
    cells = [value([0, 0, label_width, ROW], count_text, size=size, bold=True, align="right" if totals else "left",
                   frame="ltrb")]
    x = label_width
    for _, column, w, _, _ in columns[first:]:
        total = column in totals
        cells.append(value([x, 0, w, ROW], "[SUM(%s)]" % field(link, column)[1:-1] if total else "", size=size,
                           bold=True, align="right", frame="ltrb", fmt=MONEY if total else ""))
        x += w
    return cells


def list_cells(link, columns, row_height, size):
    """Column heads and the row's cells, all growing with their texts."""
    head, row = [], []
    x = 0.0
    for caption, column, w, fmt, align in columns:
        head.append(value([x, 0, w, ROW], caption, size=10, bold=True, align="center", frame="ltrb"))
        row.append(value([x, 0, w, row_height], column_expression(link, column), size=size, frame="ltrb", fmt=fmt,
                         align=align))
        x += w
    return head, row


def record_list_bands(kind, number):
    """A record list: its heading and column heads kept with the first row (the heads
    repeat on every page the list goes on to), the rows, and the total."""
    caption, link, columns, totals = RECORD_LISTS[kind]
    assert abs(sum(c[2] for c in columns) - PORTRAIT_WIDTH) < 0.01, kind
    head, row = list_cells(link, columns, ROW - 1, 9.5)
    heading = text([0, 3, PORTRAIT_WIDTH, 7], "%s、%s" % (number, caption), size=11, bold=True)
    return [
        band("detailHeader", 11, [heading], keep=True),
        band("detailHeader", ROW, head, keep=True),
        band("detailData", ROW - 1, row, link),
        band("detailFooter", ROW, totals_row(link, columns, PORTRAIT_WIDTH, "合计：[COUNT(%s)] 条记录" % link, totals)),
    ]


def list_report(title, columns, summary):
    """A landscape list of the rows of RMDBDataSet1: heads on every page, one ruled
    row per record, a summary band after the last."""
    assert abs(sum(c[2] for c in columns) - LANDSCAPE_WIDTH) < 0.01, title
    head, row = list_cells("RMDBDataSet1", columns, 6.5, 9)
    return {"polanReport": 1, "page": page("landscape"), "bands": [
        title_band(title, LANDSCAPE_WIDTH),
        band("pageHeader", ROW, head),
        band("masterData", 6.5, row),
        band("reportSummary", 12, summary),
        page_footer(LANDSCAPE_WIDTH),
    ]}


def single_contract(title, lists):
    bands = [title_band(title, PORTRAIT_WIDTH, "合同编号：" + contract("htbh"))]
    bands += contract_table_bands()
    numbers = "二三四五六七"
    for i, kind in enumerate(lists):
        bands += record_list_bands(kind, numbers[i])
    bands.append(page_footer(PORTRAIT_WIDTH))
    return {"polanReport": 1, "page": page(), "bands": bands}


def contract_list():
    columns = [
        ("序号", "[Line#]", 12, "", "center"),
        ("合同编号", "htbh", 31, "", "left"),
        ("合同名称", "htmc", 42, "", "left"),
        ("合同分类", "htfl", 18, "", "center"),
        ("合同甲方", "htjf", 41, "", "left"),  # a twelve-character company name on one line
        ("合同乙方", "htyf", 41, "", "left"),
        ("合同金额", "htje", 27, MONEY, "right"),
        ("签订日期", "htqdrq", 19, "", "center"),
        ("结束日期", "end_date", 19, "", "center"),
        ("合同状态", "htzt", 17, "", "center"),
    ]
    summary = totals_row("RMDBDataSet1", columns, LANDSCAPE_WIDTH, "合计：[COUNT(RMDBDataSet1)] 份合同", ["htje"],
                         size=9)
    return list_report("合同资料列表", columns, summary)


def signature_bands(w):
    """Both parties' signatures side by side, a band per line so a long name grows its
    line; the lines keep together on one page."""
    half = w / 2 - 5
    right = w / 2 + 5

    def pair(height, left, right_text, grows=True):
        make = value if grows else text
        return [make([0, 0, half, height], left, size=10.5), make([right, 0, half, height], right_text, size=10.5)]

    agent = pair(9, "委托代理人（签字）：", "委托代理人（签字）：", grows=False)
    agent += [line(38, 8.5, half - 4, 8.5, 0.3), line(right + 38, 8.5, right + half - 4, 8.5, 0.3)]
    date = "签订日期：        年      月      日"
    return [
        band("masterData", 17, [text([0, 8, half, 9], "甲方（盖章）：" + contract("htjf"), size=10.5, wrap=True,
                                     stretch=True, valign="top"),
                                text([right, 8, half, 9], "乙方（盖章）：" + contract("htyf"), size=10.5, wrap=True,
                                     stretch=True, valign="top")], "RMDBDataSet1", keep=True),
        band("masterData", 9, pair(9, "负 责 人：" + contract("htjf_fzr"), "负 责 人：" + contract("htyf_fzr")),
             "RMDBDataSet1", keep=True),
        band("masterData", 9, agent, "RMDBDataSet1", keep=True),
        band("masterData", 9, pair(9, date, date, grows=False), "RMDBDataSet1"),
    ]


def contract_style_one():
    """A contract as it is signed: the parties, the clauses, and both signatures."""
    w = PORTRAIT_WIDTH
    title = band("reportTitle", 14, [value([0, 0, w, 12], contract("htmc"), size=18, bold=True, align="center")])
    # One band a line, so a long number or name pushes the lines under it down.
    parties = [band("masterData", 7, [value([w - 100, 0, 100, 7], "合同编号：" + contract("htbh"), size=10,
                                            align="right")], "RMDBDataSet1"),
               band("masterData", 6.5, [value([0, 0, w, 6.5], "甲方：" + contract("htjf"), size=11)], "RMDBDataSet1"),
               band("masterData", 6.5, [value([0, 0, w, 6.5], "乙方：" + contract("htyf"), size=11)], "RMDBDataSet1")]
    preamble = band("masterData", 14, [
        value([0, 2, w, 12], "　　甲乙双方本着平等互利、协商一致的原则，就下列事项订立本合同，共同遵守。",
              size=11, valign="top"),
    ], "RMDBDataSet1")
    clauses = [
        ("一、合同标的：", contract("htbd")),
        ("二、合同金额：", "%s 元（%s）" % (contract("htje"), contract("money_type"))),
        ("三、结算方式：", contract("jsfs")),
        ("四、履行期限：", "自 %s 起至 %s 止" % (contract("start_date"), contract("end_date"))),
        ("五、执行方式：", contract("htzxfs")),
        ("六、主要内容：", contract("htzynr")),
        ("七、其他约定：", contract("bz")),
    ]
    bands = [title] + parties + [preamble]
    for caption, expression in clauses:
        objects = [text([0, 0, 32, 9], caption, size=11, bold=True, valign="top"),
                   value([32, 0, w - 32, 9], expression, size=11, valign="top",
                         fmt=MONEY if "htje" in expression else "")]
        bands.append(band("masterData", 9, objects, "RMDBDataSet1"))
    closing = band("masterData", 12, [
        value([0, 2, w, 10], "　　本合同一式两份，甲乙双方各执一份，自双方签字盖章之日起生效。", size=11),
    ], "RMDBDataSet1", keep=True)
    bands.append(closing)
    bands += signature_bands(w)
    bands.append(page_footer(w))
    return {"polanReport": 1, "page": page(), "bands": bands}


def contract_style_two():
    """A contract approval sheet: the fields in a ruled table and a row of sign-offs."""
    w = PORTRAIT_WIDTH
    bands = [title_band("合同审批表", w, "合同编号：" + contract("htbh"))]
    bands += contract_table_bands("")
    heads = ["经办人", "部门负责人", "财务审核", "法务审核", "总经理审批"]
    cw = w / len(heads)
    sign = [text([0, 4, w, 7], "审批意见", size=11, bold=True)]
    for i, h in enumerate(heads):
        sign.append(text([i * cw, 12, cw, ROW], h, size=10, bold=True, align="center", frame="ltrb"))
        sign.append(text([i * cw, 12 + ROW, cw, 22], "", frame="ltrb"))
        sign.append(text([i * cw, 12 + ROW + 22, cw, 7], "    年   月   日", size=9, align="center",
                         frame="ltrb"))
    bands.append(band("reportSummary", 12 + ROW + 29 + 2, sign))
    bands.append(page_footer(w))
    return {"polanReport": 1, "page": page(), "bands": bands}


def counterparty_list():
    columns = [
        ("单位编号", "dwbh", 22, "", "left"),
        ("单位名称", "dwmc", 46, "", "left"),
        ("单位分类", "flmc", 22, "", "center"),
        ("联系人", "lxr", 18, "", "center"),
        ("联系电话", "lxdh", 26, "", "left"),
        ("手机", "mobile", 22, "", "left"),
        ("联系地址", "lxdz", 46, "", "left"),
        ("开户银行", "khyh", 32, "", "left"),
        ("银行账号", "yhzh", 33, "", "left"),
    ]
    # The program writes the count into the memo Meo_hj.
    summary = [value([0, 2, LANDSCAPE_WIDTH, 8], "", size=10.5, bold=True, name="Meo_hj")]
    return list_report("往来单位资料列表", columns, summary)


TEMPLATES = {
    "CurrentHt.rmf": lambda: single_contract(
        "合同详单", ["payments", "execution", "changes", "breaches", "claims"]),
    "CurrentHt_Sfkinfo.rmf": lambda: single_contract("合同及收付款记录", ["payments"]),
    "CurrentHt_Zxqk.rmf": lambda: single_contract("合同及执行情况", ["execution"]),
    "CurrentHt_Htbg.rmf": lambda: single_contract("合同及变更情况", ["changes"]),
    "CurrentHt_Htwy.rmf": lambda: single_contract("合同及违约情况", ["breaches"]),
    "CurrentHt_Htsp.rmf": lambda: single_contract("合同及索赔情况", ["claims"]),
    "AllHtInfo.rmf": contract_list,
    "Htys1.rmf": contract_style_one,
    "Htys2.rmf": contract_style_two,
    "wldwzl.rmf": counterparty_list,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "report")
    os.makedirs(out, exist_ok=True)
    for name, make in TEMPLATES.items():
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(dumps(make()))


def dumps(template):
    """JSON with one line per report object, so a template reads like a table."""
    def one(value):
        return json.dumps(value, ensure_ascii=False)
    lines = ['{"polanReport": 1,', ' "page": %s,' % one(template["page"]), ' "bands": [']
    for i, b in enumerate(template["bands"]):
        head = {k: v for k, v in b.items() if k != "objects"}
        lines.append("  %s, \"objects\": [" % one(head)[:-1])
        lines.append(",\n".join("    " + one(o) for o in b["objects"]))
        lines.append("  ]}" + ("," if i < len(template["bands"]) - 1 else ""))
    lines.append(" ]}")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    main()
