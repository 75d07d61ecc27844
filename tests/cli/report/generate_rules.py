# SPDX-License-Identifier: MIT
"""Rule folders for the tests and the benchmark of rulelib report: a large
folder of one category, and a folder of hostile values."""
import os
from xml.sax.saxutils import quoteattr

HEADER = '<?xml version="1.0" encoding="UTF-8"?>\n<rulelib xm="变电站工程" lx="建筑">\n'
ITEM = ('  <item ysparent=%s yschild=%s multichild="%d">\n'
        '    <qd qdparent=%s qdchild=%s qdbm=%s/>\n  </item>\n')

HOSTILE_VALUES = [
    "</script><script>qvPwned=1</script>",
    "<img src=x onerror=qvPwned=2>",
    "javascript:qvPwned=3",
    "\"'&<b>bold</b>",
]
HOSTILE_SOURCE = ["</script><script>qvPwned=5</script>", "<img src=x onerror=qvPwned=6>"]


def code_of(i):
    return "BG%06d" % i


def item(ysparent, yschild, qdparent, qdchild, qdbm, multichild=0):
    return ITEM % (quoteattr(ysparent), quoteattr(yschild), multichild, quoteattr(qdparent),
                   quoteattr(qdchild), quoteattr(qdbm))


def write_folder(folder, entries):
    """One rule-one file of entries entries in one category, with a wildcard
    entry that hides a later one; returns the folder's size in bytes."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "变电站工程建筑项目划分.qvgzk5")
    parts = [HEADER, item("主要生产建筑", "通配", "通配楼", "*", "BG*")]
    for i in range(entries - 2):
        parent, child = i // 2000, i // 100
        parts.append(item("生产建筑%02d" % parent, "单体%04d" % child, "单体%04d" % child,
                          "分部%02d" % (i % 37), code_of(i), i % 2))
    parts.append(item("主要生产建筑", "通配", "通配楼", "土石方", "BG1"))
    parts.append("</rulelib>\n")
    with open(path, "w", encoding="utf-8") as out:
        out.write("".join(parts))
    return os.path.getsize(path)


def write_hostile(folder):
    """A rule file whose values and name would run as script or markup if
    the page let them, and one value holding a byte that is not UTF-8."""
    os.makedirs(folder, exist_ok=True)
    name = "变电站工程建筑<img src=x onerror=qvPwned=4>项目划分.qvgzk5"
    # Markup as it stands in the file, not escaped: only its source view shows it.
    body = HEADER + "<!-- %s %s -->\n" % (HOSTILE_SOURCE[0], HOSTILE_SOURCE[1])
    values = HOSTILE_VALUES
    body += item(values[0], values[1], values[2], values[3], "BT1101")
    body += item(values[2], values[3], values[0], values[1], "BT1102")
    raw = (body + item("字节", "字节", "字节", "字节", "BT\x00FF") + "</rulelib>\n").encode()
    with open(os.path.join(folder, name), "wb") as out:
        out.write(raw.replace(b"\x00FF", b"\xff"))
