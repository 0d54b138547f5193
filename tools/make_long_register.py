#!/usr/bin/env python3
"""Prints SQL for a small register of the longest values the editors take, to look at
prints with (see tools/report_gallery.cpp and the README): 100-character contract
names, parties and counterparties, program-made numbers with four-digit serials,
amounts of 999,999,999.99 and long memo texts, with records of every kind.

    python3 tools/make_long_register.py > long.sql
    python3 tools/make_long_register.py --tall > tall.sql   (rows taller than a page:
        2,000-character memos, 45 payments)
    python3 tools/make_long_register.py --long-word 100000 > word.sql   (the first
        contract's name one word of 100,000 letters, as the editor and the import take it)
    build/tools/mkdb build/bin long.mdb resources/schema.sql resources/delivered.sql long.sql
"""

import sys

NAME = "珀澜科技（上海）有限公司总部办公楼三至八层装修及机电安装工程施工总承包合同"
PARTY = "上海华东建设工程集团有限公司第三分公司（浦东新区张江高科技园区项目部）"
MEMO = ("三层至八层办公区的拆除、水电改造、吊顶与墙面装饰、消防及弱电系统的改造与调试，"
        "工期二百天，分四期验收，每期验收合格后支付该期进度款的百分之九十五，余款待竣工结算后付清。")


def long(text, length):
    return (text * (length // len(text) + 1))[:length]


def quoted(text):
    return "'" + str(text).replace("'", "''") + "'"


def insert(table, row):
    columns = ", ".join(row)
    values = ", ".join(str(v) if isinstance(v, (int, float)) else quoted(v) for v in row.values())
    return "INSERT INTO %s (%s) VALUES (%s);" % (table, columns, values)


def contract(number, long_values):
    if not long_values:
        return {"htbh": number, "htmc": "服务器采购合同", "htfl": "采购合同", "htje": 86000, "money_type": "人民币",
                "htqdrq": "2026-05-06", "start_date": "2026-05-06", "end_date": "2026-06-30",
                "htjf": "珀澜科技有限公司", "htyf": "星辰电子有限公司", "htzt": "已完成"}
    return {
        "htbh": number, "htmc": long(NAME, 100), "htfl": long("建设工程施工合同", 20),
        "ssxm": long("总部办公楼改造项目", 40), "htxs": "书面合同", "htzxfs": long("分期付款分期验收", 20),
        "sfklx": "付款", "htje": 999999999.99, "jsfs": "银行转账", "money_type": "人民币",
        "zrbm": long("工程管理部", 20), "zrr": "欧阳建国", "htbd": long("办公楼三至八层装修、机电安装及配套工程", 100),
        "htqdrq": "2026-12-12", "start_date": "2026-12-28", "end_date": "2027-12-31",
        "htzynr": long(MEMO, 600), "htycqk": long(MEMO, 300), "htjf": long(PARTY, 100), "htjf_fzr": "司马\U00020000风",
        "htyf": long(NAME, 100), "htyf_fzr": "诸葛明亮", "htzt": "执行中", "swhtwz": long("档案室三号柜第二层", 40),
        "htsfgd": 1, "ywy": "上官婉儿", "htlrrq": "2026-12-12", "lrr": "系统管理员", "bz": long(MEMO, 400),
    }


def records(htbh, tall):
    rows = []
    memo = 2000 if tall else 100
    for i in range(1, 46 if tall else 4):
        day = "2026-12-%02d" % (10 + i)
        rows.append(insert("sfkjl", {"htbh": htbh, "sfbh": "SF-20261212-%04d" % (9996 + i), "fpje": 999999999.99,
                                     "sjje": 999999999.99, "jsfs": "银行承兑汇票", "sfrq": day, "lrr": "系统管理员",
                                     "bz": long(MEMO, memo)}))
        if i > 3:
            continue  # the other records three times
        rows.append(insert("htzxqk", {"htbh": htbh, "rq": day, "zrr": "欧阳建国", "zxjd": "百分之九十五",
                                      "htzxqksm": long(MEMO, memo * 3), "lrr": "系统管理员"}))
        rows.append(insert("htbgqk", {"htbh": htbh, "bgbh": "BG-20261212-%04d" % (9996 + i), "bgxm": "合同金额",
                                      "bgq": long(MEMO, 100), "bgh": long(MEMO, 100), "bgsm": long(MEMO, memo * 2),
                                      "sqr": "欧阳建国", "bgrq": day, "pzr": "司马长风"}))
        rows.append(insert("htwyqk", {"htbh": htbh, "wybh": "WY-20261212-%04d" % (9996 + i), "dfdsr": long(PARTY, 100),
                                      "htjd": "施工阶段", "wyje": 999999999.99, "wyyy": long(MEMO, memo),
                                      "cljg": long(MEMO, 100), "wyksrq": day, "wyjsrq": day}))
        rows.append(insert("htspqk", {"htbh": htbh, "spbh": "SP-20261212-%04d" % (9996 + i), "sprq": day,
                                      "spyj": long(MEMO, 100), "spyy": long(MEMO, memo * 2), "spfs": "协商解决",
                                      "spje": 999999999.99}))
    return rows


def long_word(letters):
    return "".join(chr(ord("a") + i % 26) for i in range(letters))


def main():
    first = contract("HT-20261212-0001", True)
    if "--long-word" in sys.argv[1:]:
        first["htmc"] = long_word(int(sys.argv[sys.argv.index("--long-word") + 1]))
    lines = [insert("pactinfo", first),
             insert("pactinfo", contract("HT-20261212-0002", False))]
    lines += records("HT-20261212-0001", "--tall" in sys.argv[1:])
    for i in range(1, 3):
        lines.append(insert("wldwzl", {"dwbh": "DW-20261212-%04d" % (9997 + i), "dwmc": long(PARTY, 100),
                                       "flmc": long("建筑施工单位", 20), "lxr": "欧阳建国", "lxdh": "021-58888888-8888",
                                       "mobile": "13912345678", "lxdz": long(MEMO, 100), "khyh": long(PARTY, 40),
                                       "yhzh": "6222021001123456789"}))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
