#!/usr/bin/env python3
"""A pseudo-translation for the fit tests, as a msgfilter filter: reads one
text on standard input and writes it 40 % longer, with accented and tall
letters, keeping placeholders (%1, #1), mnemonics (&), line breaks and the
blanks at either end. Not shipped: it shows where a real translation would
run out of room.

    msgen po/morvalis.pot | msgfilter -o pseudo.po python3 po/pseudo.py
"""
import math
import re
import sys

ACCENTED = str.maketrans('aeiouyAEIOUYcCnNsSzZ', 'åëïöüÿÅÉÎÖÛŸçÇñÑšŠžŽ')
# Tall: capitals with marks above, letters with descenders.
PADDING = 'ÅÉÎÖÛÇgjpqy'


def pseudo(text: str) -> str:
    if text in ('', ','):
        return text  # no text, and the decimal separator stays one character
    lines = text.split('\n')
    return '\n'.join(pseudo_line(line) for line in lines)


def pseudo_line(line: str) -> str:
    core = line.strip(' ')
    if not core:
        return line
    lead = line[: len(line) - len(line.lstrip(' '))]
    trail = line[len(line.rstrip(' ')):]
    # Placeholders and the mnemonic's letter stay as they are.
    parts = re.split(r'([%#][1-9]|&.)', core)
    body = ''.join(p if re.fullmatch(r'[%#][1-9]|&.', p) else p.translate(ACCENTED) for p in parts)
    extra = math.ceil(len(core) * 0.4)
    pad = (PADDING * (extra // len(PADDING) + 1))[:extra]
    return f'{lead}{body}{pad}{trail}'


if __name__ == '__main__':
    sys.stdout.write(pseudo(sys.stdin.read()))
