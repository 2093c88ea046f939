"""A second client of the desktop's calendar service, independent of Tavelor's
own code (Python's GObject bindings of libecal), for the tests.

  desktop_calendar.py events <calendar> <file>   writes every event of the calendar
                                                 as one iCalendar file
  desktop_calendar.py add-event <calendar> <file> stores the VEVENTs of an iCalendar file (a series with its exceptions)
  desktop_calendar.py add-calendar <name> [disabled|read-only|task-list]
                                                 makes a calendar on this computer
                                                 (disabled; or one of birthdays from
                                                 the address books, which cannot be
                                                 written to; or a task list), prints
                                                 its UID
  desktop_calendar.py set-default <calendar>     makes it the default calendar

<calendar> is "default" for the default calendar, else a UID.
"""
import sys
import uuid

import gi

gi.require_version("ECal", "2.0")
gi.require_version("EDataServer", "1.2")
gi.require_version("ICalGLib", "3.0")
from gi.repository import ECal, EDataServer, ICalGLib  # noqa: E402

DO_NOT_WAIT = 0xFFFFFFFF


def registry():
    return EDataServer.SourceRegistry.new_sync(None)


def open_calendar(name):
    sources = registry()
    source = sources.ref_default_calendar() if name == "default" else sources.ref_source(name)
    if source is None:
        sys.exit(f"no calendar {name}")
    return ECal.Client.connect_sync(source, ECal.ClientSourceType.EVENTS, DO_NOT_WAIT, None)


def events(name, path):
    client = open_calendar(name)
    ok, components = client.get_object_list_sync("#t", None)
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//tests//desktop_calendar//EN"]
    text = "\r\n".join(lines) + "\r\n"
    for component in components:
        text += component.as_ical_string()
    text += "END:VCALENDAR\r\n"
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def add_event(name, path):
    client = open_calendar(name)
    with open(path, encoding="utf-8") as source:
        calendar = ICalGLib.Component.new_from_string(source.read())
    event = calendar.get_first_component(ICalGLib.ComponentKind.VEVENT_COMPONENT)
    exceptions = []
    while event is not None:
        if event.get_first_property(ICalGLib.PropertyKind.RECURRENCEID_PROPERTY) is None:
            client.create_object_sync(event, ECal.OperationFlags.NONE, None)
        else:
            exceptions.append(event)
        event = calendar.get_next_component(ICalGLib.ComponentKind.VEVENT_COMPONENT)
    for exception in exceptions:
        client.modify_object_sync(exception, ECal.ObjModType.THIS, ECal.OperationFlags.NONE, None)


def add_calendar(name, kind):
    sources = registry()
    source = EDataServer.Source.new_with_uid(str(uuid.uuid4()), None)
    source.set_display_name(name)
    source.set_parent("local-stub")
    source.set_enabled(kind != "disabled")
    if kind == "task-list":
        source.get_extension(EDataServer.SOURCE_EXTENSION_TASK_LIST).set_backend_name("local")
    elif kind == "read-only":
        source.set_parent("contacts-stub")
        source.get_extension(EDataServer.SOURCE_EXTENSION_CALENDAR).set_backend_name("contacts")
    else:
        source.get_extension(EDataServer.SOURCE_EXTENSION_CALENDAR).set_backend_name("local")
    sources.create_sources_sync([source], None)
    print(source.get_uid())


def set_default(name):
    sources = registry()
    sources.set_default_calendar(sources.ref_source(name))


def main(args):
    if len(args) == 3 and args[0] == "events":
        events(args[1], args[2])
    elif len(args) == 3 and args[0] == "add-event":
        add_event(args[1], args[2])
    elif len(args) == 2 and args[0] == "set-default":
        set_default(args[1])
    elif len(args) in (2, 3) and args[0] == "add-calendar":
        add_calendar(args[1], args[2] if len(args) == 3 else "enabled")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
