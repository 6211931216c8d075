# The event listings of the desktop over its whole epoch at steps that give
# millions of row dates: the request of each, filled from the desktop's own
# template as the main window fills it (defaults: Paris, UTC, ISO 8601 dates,
# 1963-01-01 00:00 to 2027-12-31 00:00), and, when a table tool is given, the
# table that tool computes for it.
#
#   python3 tests/tablegenerator/ref/event_listings.py [<tablerequest>]
#
# Writes tests/tablegenerator/cases/<case>/request.json, and expected.json
# with the tool. The expected tables were made with the tool `tablerequest`
# (tests/tools) built from the release before the cells of a table were
# counted as it holds them (commit 0fb8b3c), which computed these requests.
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CASES = os.path.join(ROOT, "tests", "tablegenerator", "cases")

# case: (template under data/jsontavo/eph/, body id, step value, step unit)
LISTINGS = {
    "listing-solar-eclipses": ("eclipses/solar-global.json", -1, 30, "Minute"),
    "listing-lunar-eclipses": ("eclipses/lunar.json", -1, 1, "Hour"),
    "listing-seasons": ("phenomena/seasons.json", 399, 10, "Minute"),
    "listing-mercury-conjunctions": ("phenomena/conjunction.json", 199, 15, "Minute"),
}

# The window's tags (RequestTags.cpp): six decimals for numbers, the dates as
# "YYYY MM DD hh mm ss"; Paris is 2 20' 14" E, 48 50' 11" N, 67 m.
def tags(body, step, unit):
    return {
        "+ID+": str(body),
        "+OBSERVER_LON+": "%f" % (2 + 20 / 60 + 14 / 3600),
        "+OBSERVER_LAT+": "%f" % (48 + 50 / 60 + 11 / 3600),
        "+OBSERVER_HEIGHT+": "%f" % 0.067,
        "+VALUE_START_DATE+": "1963 01 01 00 00 00",
        "+VALUE_END_DATE+": "2027 12 31 00 00 00",
        "+VALUE_STEP+": "%f" % step,
        "+VALUE_STEP_DAY+": "%f" % (max(1.0, float(int(step))) if unit == "Day" else 1.0),
        "+UNIT_STEP+": unit,
        "+DATE_FORMAT+": "Iso8601",
        "+TIMESCALE_DATE+": "UTC",
    }


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else None
    library = os.path.join(CASES, "library-de405.json")
    for case, (template, body, step, unit) in LISTINGS.items():
        with open(os.path.join(ROOT, "data", "jsontavo", "eph", template)) as f:
            text = f.read()
        for tag, value in tags(body, step, unit).items():
            text = text.replace(tag, value)
        folder = os.path.join(CASES, case)
        os.makedirs(folder, exist_ok=True)
        request = os.path.join(folder, "request.json")
        with open(request, "w") as f:
            f.write(text)
        if tool:
            with open(os.path.join(folder, "expected.json"), "w") as out:
                subprocess.run([tool, request, library, ROOT], stdout=out, check=True)


if __name__ == "__main__":
    main()
