# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The page of one reader, made from README.md: the lines written for that
# reader, without the page's comments.
#
#   awk -v reader=READER -v version=VERSION -f readerpage.awk README.md
#
# A comment line "<!-- for: READER... -->" says who reads the lines after it,
# up to the next such line; lines before the first are for everyone. Every
# other comment is left out, and so are blank lines at the start and blank
# lines after another blank line. "<version>" becomes VERSION.

BEGIN { shown = 1; blank = 1 }

/^<!-- for: [a-z ]+ -->$/ {
    sub(/^<!-- for: /, ""); sub(/ -->$/, "")
    shown = (" " $0 " ") ~ (" " reader " ")
    next
}

# A comment of one line or more.
/^<!--/ { in_comment = 1 }
in_comment {
    if (/-->$/) in_comment = 0
    next
}

!shown { next }

/^[[:space:]]*$/ {
    if (!blank) print ""
    blank = 1
    next
}

{
    gsub(/<version>/, version)
    print
    blank = 0
}
