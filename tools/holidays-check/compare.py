#!/usr/bin/python3
"""Compares the shipped national public holidays with a second, independent
collection of holiday rules: Debian's python3-holidays.

For each of the countries with the most desktop users and each year of
holidays/Master.csv, it compares the days of the country's own list in
holidays/Dates.csv (regions left aside) with the days python3-holidays gives
for the country as a whole, and writes a Markdown report: which country-years
agree day for day, and each day that only one side has, with the reason from
KNOWN_DIFFERENCES or "unexplained".

Run outside CI (Debian's package, not a build dependency):

    apt-get install python3-holidays
    /usr/bin/python3 tools/holidays-check/compare.py > tools/holidays-check/report.md

Options: --dates FILE and --master FILE read other tables (default: the
English ones in holidays/).
"""

import argparse
import csv
import datetime
import os
import subprocess
import sys

import holidays

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", "..", "holidays"))

# Our English name, python3-holidays' name for the country (None: it has no
# rules for it) and the options that give the national days off.
COUNTRIES = [
    ("United States of America", "US", {}),
    ("China", None, {}),
    ("India", "IND", {}),
    ("Brazil", "BR", {}),
    ("Japan", "JP", {}),
    ("Germany", "DE", {}),
    ("United Kingdom", "UK", {}),
    ("France", "FRA", {}),
    ("Italy", "IT", {}),
    ("Spain", "ES", {}),
    ("Canada", "CA", {}),
    ("Australia", "AU", {}),
    ("Mexico", "MX", {}),
    ("Russia", "RU", {}),
    ("South Korea", None, {}),
    ("Indonesia", None, {}),
    ("Turkey", None, {}),
    ("Netherlands", "NL", {}),
    ("Poland", "PL", {}),
    ("Sweden", "SE", {"include_sundays": False}),
]

# Days that one side has and the other has not, and why: (country, side,
# part of the name on that side, years or None for every year, reason). The
# side is "ours" (only in Tavelor's data) or "theirs" (only in
# python3-holidays). A difference that is a fault of our data is not listed
# here but corrected in tools/holidays-gen/corrections.mjs.
KNOWN_DIFFERENCES = [
    ("United States of America", "ours", "Juneteenth", None,
     "older package: federal holiday since 2021 (Juneteenth National Independence Day Act, Pub. L. 117-17)"),
    ("United States of America", "theirs", "Veterans Day (Observed)", None,
     "substitute day: python3-holidays moves Veterans Day off a weekend as federal offices do "
     "(5 U.S.C. 6103(b)); date-holidays lists 11 November only"),
    ("India", "theirs", "Makar Sankranti", None,
     "different selection: a restricted or state holiday, not among the central government's gazetted holidays"),
    ("India", "theirs", "Labour Day", None,
     "different selection: a state holiday in some states, not a central government gazetted holiday"),
    ("India", "ours", "Good Friday", None, "different selection: a central government gazetted holiday"),
    ("India", "ours", "Ambedkar Jayanti", None, "different selection: a central government gazetted holiday"),
    ("Brazil", "theirs", "Carnaval", None,
     "observed, not public: an optional day (ponto facultativo) in the federal list, not a national holiday"),
    ("Brazil", "theirs", "Quarta-feira de cinzas", None, "observed, not public: an optional day (ponto facultativo)"),
    ("Brazil", "theirs", "Páscoa", None, "a Sunday, not a day off of its own"),
    ("Brazil", "theirs", "Corpus Christi", None,
     "observed, not public: an optional day (ponto facultativo) federally, a municipal holiday in many places"),
    ("Brazil", "ours", "Black Awareness Day", None, "older package: national holiday since Law 14.759/2023"),
    ("Brazil", "ours", "Election Day", None,
     "an election Sunday, a holiday under the Electoral Code (Law 4.737/1965, art. 380); "
     "python3-holidays has no elections"),
    ("Japan", "ours", "Emperor’s Birthday (substitute day)", None,
     "substitute day: 23 February 2031 is a Sunday; the older package has no substitute for it"),
    ("United Kingdom", "theirs", "[", None,
     "regional: python3-holidays lists the days of Scotland, Northern Ireland, England and Wales under the "
     "whole country; Tavelor has them in the entries United Kingdom (Scotland) etc."),
    ("Italy", "ours", "Saint Francis of Assisi", None,
     "older package: national holiday again from 2026 (law of 2025 restoring 4 October)"),
    ("Canada", "theirs", "", None,
     "regional: without a province python3-holidays gives Ontario's holidays; Tavelor has them in "
     "Canada (Ontario)"),
    ("Australia", "ours", "Easter Saturday", None,
     "public in most states, not in all; python3-holidays keeps it to the states"),
    ("Australia", "ours", "Easter Sunday", None,
     "public in some states, a Sunday; python3-holidays keeps it to the states"),
    ("Australia", "theirs", "Australia Day", None,
     "substitute day: 26 January on a weekend; python3-holidays lists the day and the Monday off, "
     "Tavelor the Monday off"),
    ("Mexico", "theirs", "(Observed)", None,
     "substitute day: python3-holidays 0.10.1 moves days off a weekend; the Federal Labour Law "
     "(art. 74) has no such rule"),
    ("Mexico", "ours", "Change of Federal Government", None,
     "older package: since the constitutional reform of 2014 the President takes office on 1 October (from 2024)"),
    ("Mexico", "theirs", "Transmisión del Poder Ejecutivo Federal", None,
     "older package: 1 December was the day before the reform that moved it to 1 October (from 2024)"),
    ("Russia", "ours", "International Women’s Day", None,
     "substitute day: 8 March 2026 is a Sunday, the day off moves to Monday 9 March (Labour Code art. 112); "
     "the older package has no transfers"),
    ("Netherlands", "theirs", "Bevrijdingsdag", None,
     "public in one, observed in the other: a national holiday, a day off by collective agreements only "
     "in lustrum years such as 2030"),
    ("Poland", "ours", "Christmas Eve", None, "older package: a public holiday since 2025 (law of 2024)"),
    ("Sweden", "theirs", "afton", None,
     "observed, not public: Midsummer Eve, Christmas Eve and New Year's Eve are no public holidays under "
     "the Public Holidays Act (1989:253), though many have them off"),
]


def read_table(path):
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    return rows[1:]


def our_days(dates, country, year):
    days = {}
    for name, description, day in dates:
        if name == country and day.startswith(f"{year}-"):
            days.setdefault(datetime.date.fromisoformat(day), []).append(description)
    return days


def their_days(code, options, year):
    calendar = getattr(holidays, code)(years=year, **options)
    days = {}
    for day, name in sorted(calendar.items()):
        if day.year == year:
            days.setdefault(day, []).extend(part.strip() for part in name.split(","))
    return days


def reason_for(country, side, names, year):
    for known_country, known_side, part, years, reason in KNOWN_DIFFERENCES:
        if known_country != country or known_side != side:
            continue
        if years is not None and year not in years:
            continue
        if any(part in name for name in names):
            return reason
    return None


def compare(dates, years):
    results = []  # (country, year, status, differences)
    for country, code, options in COUNTRIES:
        for year in years:
            if code is None:
                results.append((country, year, "not in python3-holidays", []))
                continue
            ours = our_days(dates, country, year)
            theirs = their_days(code, options, year)
            differences = []
            for side, have, other in (("ours", ours, theirs), ("theirs", theirs, ours)):
                for day in sorted(set(have) - set(other)):
                    names = have[day]
                    differences.append((day, side, names, reason_for(country, side, names, year)))
            differences.sort()
            results.append((country, year, "agrees" if not differences else "differs", differences))
    return results


def report(results, years, package_version):
    out = []
    compared = [r for r in results if r[2] != "not in python3-holidays"]
    agreeing = [r for r in compared if r[2] == "agrees"]
    unexplained = [d for r in compared for d in r[3] if d[3] is None]
    out.append("# Shipped holidays compared with python3-holidays\n")
    out.append(
        "Made by `tools/holidays-check/compare.py` (see its header for how to run it) from "
        f"`holidays/Dates.csv`, years {years[0]}–{years[-1]}, against Debian's python3-holidays "
        f"{package_version}: the national public holidays of the 20 countries with the most "
        "desktop users, compared day by day. Regions are left aside.\n"
    )
    out.append(
        f"- Country-years compared: {len(compared)} "
        f"({len(results) - len(compared)} more have no rules in python3-holidays)\n"
        f"- Agreeing day for day: {len(agreeing)}\n"
        f"- Days that differ: {sum(len(r[3]) for r in compared)}, unexplained: {len(unexplained)}\n"
    )
    out.append("\n## By country\n")
    out.append("| Country | Years agreeing | Days that differ |")
    out.append("|---|---|---|")
    for country, code, _ in COUNTRIES:
        rows = [r for r in results if r[0] == country]
        if code is None:
            out.append(f"| {country} | – | not in python3-holidays {package_version} |")
            continue
        agree = sum(1 for r in rows if r[2] == "agrees")
        out.append(f"| {country} | {agree} of {len(rows)} | {sum(len(r[3]) for r in rows)} |")
    out.append("\n## Differences\n")
    out.append("“Ours”: only in Tavelor's data; “theirs”: only in python3-holidays.\n")
    for country, code, _ in COUNTRIES:
        lines = [(year, d) for c, year, _, diffs in results if c == country for d in diffs]
        if not lines:
            continue
        out.append(f"### {country}\n")
        for year, (day, side, names, reason) in lines:
            out.append(f"- {day.isoformat()} {side}: {'; '.join(names)} — {reason or '**unexplained**'}")
        out.append("")
    return "\n".join(out) + "\n", len(unexplained)


def package_version():
    try:
        return subprocess.run(
            ["dpkg-query", "-W", "-f=${Version}", "python3-holidays"], capture_output=True, text=True, check=True
        ).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "(version unknown)"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dates", default=os.path.join(SOURCE, "Dates.csv"))
    parser.add_argument("--master", default=os.path.join(SOURCE, "Master.csv"))
    arguments = parser.parse_args()
    years = sorted(int(row[1]) for row in read_table(arguments.master))
    text, unexplained = report(compare(read_table(arguments.dates), years), years, package_version())
    sys.stdout.write(text)
    return 1 if unexplained else 0


if __name__ == "__main__":
    sys.exit(main())
