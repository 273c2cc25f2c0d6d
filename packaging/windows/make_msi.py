#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the Windows Installer package from its WiX source with msitools' wixl, and fills in what
wixl 0.101 (Debian 12's) leaves out.

wixl gives the database no code page, so that every table string that is not ASCII comes out
empty: the product's name, the folder's, the shortcut's, the messages. And it takes no launch
condition (Product/Condition). So the source is given to wixl without its conditions, and then
msibuild sets the database's code page to the one that the product names (Product/@Codepage),
writes those strings again, and adds the conditions to the LaunchCondition table, which wixl's
LaunchConditions action already reads.

wixl finds the files that the source names only by relative paths: each variable whose value is
a file is linked into a folder of its own beside OUTPUT and given to wixl by its name there.

Usage: make_msi.py WIXL MSIBUILD SOURCE OUTPUT NAME=VALUE...
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

WIX = "{http://schemas.microsoft.com/wix/2006/wi}"


def sql_text(text):
    return "'" + text.replace("'", "''") + "'"


def main():
    wixl, msibuild, source, output = sys.argv[1:5]
    variables = dict(argument.split("=", 1) for argument in sys.argv[5:])

    staging = output + ".files"
    os.makedirs(staging, exist_ok=True)
    for name, value in variables.items():
        if os.path.isfile(value):
            link = os.path.join(staging, os.path.basename(value))
            if os.path.lexists(link):
                os.remove(link)
            os.symlink(os.path.abspath(value), link)
            variables[name] = os.path.basename(value)

    def expanded(text):
        for name, value in variables.items():
            text = text.replace("$(var.%s)" % name, value)
        return text

    ElementTree.register_namespace("", WIX[1:-1])
    tree = ElementTree.parse(source)
    product = tree.getroot().find(WIX + "Product")
    conditions = [(condition.text.strip(), condition.get("Message"))
                  for condition in product.findall(WIX + "Condition")]
    for condition in product.findall(WIX + "Condition"):
        product.remove(condition)
    stripped = os.path.join(staging, "source.wxs")
    tree.write(stripped, encoding="UTF-8", xml_declaration=True)

    defines = [option for name, value in variables.items() for option in ("-D", name + "=" + value)]
    subprocess.run([wixl, "--arch", "x64", "--output", os.path.abspath(output)] + defines +
                   ["source.wxs"], cwd=staging, check=True)

    codepage = os.path.join(staging, "_ForceCodepage.idt")
    with open(codepage, "w", newline="") as table:
        table.write("\r\n\r\n%s\t_ForceCodepage\r\n" % product.get("Codepage"))
    subprocess.run([msibuild, output, "-i", codepage], check=True)

    queries = ["UPDATE `Property` SET `Value` = %s WHERE `Property` = 'ProductName'" %
               sql_text(expanded(product.get("Name")))]
    for directory in product.iter(WIX + "Directory"):
        if directory.get("Name"):
            queries.append("UPDATE `Directory` SET `DefaultDir` = %s WHERE `Directory` = %s" %
                           (sql_text(expanded(directory.get("Name"))),
                            sql_text(directory.get("Id"))))
    for shortcut in product.iter(WIX + "Shortcut"):
        queries.append("UPDATE `Shortcut` SET `Name` = %s WHERE `Shortcut` = %s" %
                       (sql_text(expanded(shortcut.get("Name"))), sql_text(shortcut.get("Id"))))
    upgrade = product.find(WIX + "MajorUpgrade")
    if upgrade is not None and upgrade.get("DowngradeErrorMessage"):
        queries.append("UPDATE `LaunchCondition` SET `Description` = %s "
                       "WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'" %
                       sql_text(expanded(upgrade.get("DowngradeErrorMessage"))))
    for condition, message in conditions:
        queries.append("INSERT INTO `LaunchCondition` (`Condition`, `Description`) VALUES (%s, %s)"
                       % (sql_text(expanded(condition)), sql_text(expanded(message))))
    for query in queries:
        subprocess.run([msibuild, output, "-q", query], check=True)


if __name__ == "__main__":
    main()
