#!/usr/bin/python3
"""The hyphenation tests' outside judges.

en <hyphen.tex> <words> <out>: writes a hyphenation dictionary from the \\patterns block of
    hyphen.tex, lets pyphen hyphenate every lowercase word of 2 to 31 letters of the word list
    with it, keeps the positions that the library's minimum rules allow (after the first letter
    only when the word starts with a vowel of "aeiou"; after the second-to-last only when it
    ends with one of "aiouy"; never after the last) and writes "word p1 p2 ..." lines.
ru <hunspell.dic> <out>: writes the Russian words of a hunspell dictionary that GB2312 can
    encode, 1 to 31 letters, one per line as the hexadecimal bytes of their row-7 codes' low
    bytes."""

import os
import re
import sys
import tempfile


def english(tex, words, out):
    import pyphen
    text = open(tex, encoding="ascii").read()
    block = text[text.index("\\patterns{") + len("\\patterns{"):]
    block = block[:block.index("}")]
    patterns = [t for line in block.splitlines() for t in line.split("%")[0].split()]
    with tempfile.NamedTemporaryFile("w", suffix=".dic", delete=False, encoding="ascii") as dic:
        dic.write("ISO8859-1\n" + "\n".join(patterns) + "\n")
    try:
        hyph = pyphen.Pyphen(filename=dic.name, left=1, right=1)
        with open(out, "w", encoding="ascii") as f:
            for word in open(words, encoding="utf-8", errors="replace").read().split():
                if not re.fullmatch(r"[a-z]{2,31}", word):
                    continue
                n = len(word)
                kept = [p for p in hyph.positions(word)
                        if 1 <= p <= n - 1
                        and (p != 1 or word[0] in "aeiou")
                        and (p != n - 1 or word[-1] in "aiouy")]
                f.write(" ".join([word] + [str(p) for p in sorted(set(kept))]) + "\n")
    finally:
        os.unlink(dic.name)


def russian(dic, out):
    with open(out, "w", encoding="ascii") as f:
        for line in open(dic, encoding="utf-8", errors="replace").read().splitlines()[1:]:
            word = line.split("/")[0].strip()
            if not re.fullmatch(r"[А-Яа-яЁё]{1,31}", word):
                continue
            try:
                code = word.encode("gb2312")
            except UnicodeEncodeError:
                continue
            f.write(code[1::2].hex() + "\n")


if __name__ == "__main__":
    if sys.argv[1] == "en":
        english(*sys.argv[2:5])
    else:
        russian(*sys.argv[2:4])
