#!/usr/bin/python3
"""Makes the user's guide the Help menu opens: guide.md as one HTML page.

Run: guidehtml.py <guide.md> <guide.html>. The page is written with its pictures expected
beside it, so the guide's "guide/<name>.png" links become "<name>.png". Needs python3-markdown
(scripts/setup installs it)."""

import html
import re
import sys

import markdown

PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>{title}</title>
<style>
body {{ font-family: sans-serif; max-width: 60em; margin: 2em auto; padding: 0 1em; line-height: 1.45; }}
img {{ max-width: 100%; border: 1px solid #999; }}
table {{ border-collapse: collapse; }}
th, td {{ border: 1px solid #bbb; padding: 0.2em 0.5em; text-align: left; }}
code {{ background: #eee; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""

# The pictures sit in guide/ beside guide.md, and beside the page itself.
PICTURE_LINK = re.compile(r'(<img [^>]*src=")guide/')


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: guidehtml.py <guide.md> <guide.html>\n")
        return 2
    with open(argv[1], encoding="utf-8") as f:
        text = f.read()
    heading = re.search(r"^# (.+)$", text, re.M)
    title = heading.group(1).strip() if heading else "User's guide"
    body = markdown.markdown(text, extensions=["tables", "toc"], output_format="html")
    body = PICTURE_LINK.sub(r"\1", body)
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(PAGE.format(title=html.escape(title), body=body))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
