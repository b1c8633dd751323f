#!/usr/bin/env python3
"""Prints the Moon's reference values kept in tests/render/lunar_test.cpp.

The values come from the Swiss Ephemeris (Debian's swetest with swe-basic-data, whose lunar file
semo_18.se1 is compressed from JPL's DE431 numerical integration), an ephemeris independent of
the analytical series the program uses. Each line: the UTC moment, the Moon's apparent geocentric
right ascension and declination (degrees), Greenwich apparent sidereal time (degrees) and the
illuminated fraction. Needs `apt-get install swetest swe-basic-data` (only this script: the
test itself keeps the values). Run once: `python3 tools/moon-reference.py`.
"""
import datetime
import random
import subprocess

START = datetime.datetime(1900, 3, 1)
END = datetime.datetime(2099, 12, 31, 23, 59)


def swetest(moment):
    args = ["swetest", moment.strftime("-b%d.%m.%Y"), moment.strftime("-ut%H:%M:%S"), "-p1x",
            "-fadl-", "-head"]
    lines = subprocess.run(args, capture_output=True, text=True, check=True,
                           env={"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}).stdout.split("\n")
    moon, sidereal = lines[0].split(), lines[1].split()
    return float(moon[0]), float(moon[1]), float(sidereal[2]), float(moon[3])


def main():
    rng = random.Random(47)
    span = int((END - START).total_seconds() // 60)
    moments = [START, END] + [START + datetime.timedelta(minutes=rng.randrange(span))
                              for _ in range(46)]
    for moment in sorted(moments):
        ra, dec, st, phase = swetest(moment)
        print('    {{{}, {}, {}, {}, {}, {}, {:.7f}, {:.7f}, {:.7f}, {:.6f}}},'.format(
            moment.year, moment.month, moment.day, moment.hour, moment.minute, moment.second,
            ra, dec, st, phase))


if __name__ == "__main__":
    main()
