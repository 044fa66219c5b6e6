#!/usr/bin/python3
"""Prints the days of an ICS file's events between two dates, one "YYYY-MM-DD<TAB>summary" a line, sorted.

Usage: ics_reference.py FILE FROM TO (dates YYYY-MM-DD, TO included).
The reference for the calendar's own reader. Like it, an event that does not
read is left out, only the highest SEQUENCE of a UID (and RECURRENCE-ID)
counts and cancelled events are dropped; UTC times become local dates,
others count as written.
"""
import datetime
import sys

import icalendar
import recurring_ical_events


def key(event):
    rid = event.get("RECURRENCE-ID")
    return (str(event.get("UID", id(event))), rid.to_ical() if rid is not None else b"")


def readable(event):
    if event.errors or "DTSTART" not in event:
        return False
    try:
        event.decoded("DTSTART")
        return True
    except Exception:
        return False


def main():
    path, first, last = sys.argv[1], *(datetime.date.fromisoformat(a) for a in sys.argv[2:4])
    with open(path, "rb") as f:
        cal = icalendar.Calendar.from_ical(f.read())
    events = [c for c in cal.subcomponents if c.name == "VEVENT"]
    best = {}
    for e in events:
        if readable(e):
            k = key(e)
            if k not in best or int(best[k].get("SEQUENCE", 0)) <= int(e.get("SEQUENCE", 0)):
                best[k] = e
    cal.subcomponents = [c for c in cal.subcomponents if c.name != "VEVENT" or any(c is b for b in best.values())]
    lines = []
    for e in recurring_ical_events.of(cal).between(first, last + datetime.timedelta(days=1)):
        if str(e.get("STATUS", "")).upper() == "CANCELLED":
            continue
        start = e.decoded("DTSTART")
        if isinstance(start, datetime.datetime):
            if start.tzinfo is not None and start.utcoffset() == datetime.timedelta(0) and str(start.tzinfo) == "UTC":
                start = start.astimezone()
            start = start.date()
        if first <= start <= last:
            lines.append(f"{start.isoformat()}\t{' '.join(str(e.get('SUMMARY', '')).split())}")
    print("\n".join(sorted(lines)))


if __name__ == "__main__":
    main()
