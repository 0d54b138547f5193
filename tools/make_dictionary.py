#!/usr/bin/env python3
"""Generates the character dictionary resources/dictionary/mywb.txt.

Readings and traditional forms come from Unihan (Debian package unicode-data), Wubi-86
codes from the Rime Wubi table (Debian package rime-data-wubi). Run it after installing
both packages and commit its output; the build only embeds the committed file.

Each line is: character, second form, then "①" full pinyin, "②" Wubi code, "③" pinyin
initial, "④" first Wubi key. The file is GBK with CR LF line ends.
"""
import argparse
import bz2
import re
import unicodedata
from pathlib import Path

UNIHAN_DIR = Path("/usr/share/unicode")
WUBI_TABLE = Path("/usr/share/rime-data/wubi86.dict.yaml")
OUTPUT = Path(__file__).resolve().parent.parent / "resources" / "dictionary" / "mywb.txt"

MARKERS = "①②③④"
WUBI_CODE = re.compile(r"[a-y]{1,4}")
ASCII_KEYS = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ"
FULL_WIDTH_SYMBOLS = "（）＝－＋／＼"
ASCII_PUNCTUATION = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"
FULL_WIDTH_PUNCTUATION = ("！＂＃＄％＆＇＊，．：；＜＞？＠［］＾＿｀｛｜｝～"
                          "、。·…‘’“”〔〕〈〉《》「」『』【】〖〗")
NOT_FOUND_LINE = "  " + "".join(marker + " " for marker in MARKERS)

# Initials serve to find names of places and firms. A few characters read otherwise in
# the names of provinces and cities than they do most often in running text; there the
# name's reading counts (both forms, so the traditional form still reads the same).
NAME_READINGS = {
    "长": "CHANG", "長": "CHANG",  # 长沙, 长春, 长治, 长江, 长城
    "厦": "XIA", "廈": "XIA",      # 厦门
    "藏": "ZANG",                  # 西藏
}


def unihan_field(path, field):
    """Maps each character to the values of one Unihan field."""
    values = {}
    with bz2.open(path, "rt", encoding="utf-8") as lines:
        for line in lines:
            if not line.startswith("U+"):
                continue
            code_point, name, value = line.rstrip("\n").split("\t")
            if name == field:
                values[chr(int(code_point[2:], 16))] = value.split()
    return values


def toneless(reading):
    """'lǜ' -> 'LV': tone marks dropped, ü written V as on a keyboard."""
    decomposed = unicodedata.normalize("NFD", reading).replace("u\u0308", "v")
    plain = "".join(c for c in decomposed if not unicodedata.combining(c)).upper()
    if not re.fullmatch("[A-Z]+", plain):
        raise ValueError(f"unexpected reading {reading!r}")
    return plain


def usual_reading(character, frequencies, mandarin):
    """The reading of the character in names where it has one of its own, else its most
    frequent reading (kHanyuPinlu counts, the first on a tie), else the first of
    kMandarin: 行 XING, 重 ZHONG, 长 CHANG."""
    if character in NAME_READINGS:
        return NAME_READINGS[character]
    counted = [re.fullmatch(r"(.+)\((\d+)\)", value).groups()
               for value in frequencies.get(character, [])]
    # The suffix r of 儿 (花儿) is no syllable of its own: a name reads ER.
    syllables = [pair for pair in counted if pair[0] != "r"]
    if syllables:
        return toneless(max(syllables, key=lambda pair: int(pair[1]))[0])
    return toneless(mandarin[character][0])


def code_point(variant):
    """'U+9280<kLau' -> '銀'."""
    return chr(int(variant.split("<")[0][2:], 16))


def wubi_codes(path):
    """Maps each single character to its Wubi codes in table order."""
    codes = {}
    in_body = False
    for line in path.read_text(encoding="utf-8").splitlines():
        if line == "...":
            in_body = True
            continue
        if not in_body or not line or line.startswith("#"):
            continue
        text, code = line.split("\t")[:2]
        if len(text) == 1 and WUBI_CODE.fullmatch(code):
            codes.setdefault(text, []).append(code.upper())
    return codes


def shortest_code(codes):
    """The code a typist enters: the shortest one, the first in the table on a tie."""
    return min(codes, key=len)


def gbk_characters():
    """Every double-byte GBK character, in code order."""
    for lead in range(0x81, 0xFF):
        for trail in [*range(0x40, 0x7F), *range(0x80, 0xFF)]:
            try:
                yield bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                continue


def in_gb2312(character):
    try:
        character.encode("gb2312")
        return True
    except UnicodeEncodeError:
        return False


def second_form(character, reading, readings, traditional):
    """The first traditional form that GBK holds and that reads the same, else the
    character itself: a form found through this line must get its own reading."""
    for variant in traditional.get(character, []):
        form = code_point(variant)
        if form != character and readings.get(form) == reading:
            return form
    return character


def line(column, fields):
    return column + "".join(marker + field for marker, field in zip(MARKERS, fields))


def chinese_lines(unihan_dir, wubi_table):
    mandarin = unihan_field(unihan_dir / "Unihan_Readings.txt.bz2", "kMandarin")
    frequencies = unihan_field(unihan_dir / "Unihan_Readings.txt.bz2", "kHanyuPinlu")
    traditional = unihan_field(unihan_dir / "Unihan_Variants.txt.bz2", "kTraditionalVariant")
    wubi = wubi_codes(wubi_table)
    gbk = [c for c in gbk_characters() if c in mandarin]
    without_code = [c for c in gbk if c not in wubi]
    if without_code:
        print(f"left out, no Wubi code: {''.join(without_code)}")
    gbk = [c for c in gbk if c in wubi]
    readings = {c: usual_reading(c, frequencies, mandarin) for c in gbk}
    rows = []
    for order, character in enumerate(gbk):
        reading = readings[character]
        code = shortest_code(wubi[character])
        column = character + second_form(character, reading, readings, traditional)
        # Grouped by reading; inside a group GB2312 first, so a simplified line is met
        # before the line of its traditional form.
        key = (reading, not in_gb2312(character), order)
        rows.append((key, line(column, [reading, code, reading[0], code[0]])))
    return [text for _, text in sorted(rows)]


def symbol_lines():
    ascii_lines = [line(c * 2, [c] * 4) for c in ASCII_KEYS]
    full_width = [chr(ord(c) + 0xFEE0) for c in ASCII_KEYS] + list(FULL_WIDTH_SYMBOLS)
    full_width_lines = [line(c * 2, [unicodedata.normalize("NFKC", c)] * 4) for c in full_width]
    punctuation_lines = [line(c * 2, [c] * 4) for c in ASCII_PUNCTUATION + FULL_WIDTH_PUNCTUATION]
    return ascii_lines + full_width_lines + punctuation_lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--unihan-dir", type=Path, default=UNIHAN_DIR)
    parser.add_argument("--wubi-table", type=Path, default=WUBI_TABLE)
    parser.add_argument("--output", type=Path, default=OUTPUT)
    args = parser.parse_args()
    chinese = chinese_lines(args.unihan_dir, args.wubi_table)
    lines = chinese + symbol_lines() + [NOT_FOUND_LINE]
    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_bytes("".join(text + "\r\n" for text in lines).encode("gbk"))
    print(f"{args.output}: {len(chinese)} characters, {len(lines)} lines")


if __name__ == "__main__":
    main()
