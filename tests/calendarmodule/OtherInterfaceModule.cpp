// A calendar module built for another interface than the program's: it has
// the entry points, but answers an interface the program does not speak.
extern "C" __attribute__((visibility("default"))) int tavelor_calendar_module_interface() { return 9999; }
extern "C" __attribute__((visibility("default"))) void* tavelor_create_calendar_store() { return nullptr; }
extern "C" __attribute__((visibility("default"))) void tavelor_list_desktop_calendars() {}
