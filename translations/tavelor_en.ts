<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>app</name>
    <message numerus="yes">
        <source>%n appointment(s) were removed.</source>
        <translation>
            <numerusform>%n appointment was removed.</numerusform>
            <numerusform>%n appointments were removed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them are part of a recurring appointment, which Tavelor never changes.</source>
        <translation>
            <numerusform>%n of them is part of a recurring appointment, which Tavelor never changes.</numerusform>
            <numerusform>%n of them are part of recurring appointments, which Tavelor never changes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) written</source>
        <extracomment>The first of the counts of a run on one line; the others follow after commas, e.g. &quot;12 appointments written, 2 replaced, 3 kept as they were.&quot;</extracomment>
        <translation>
            <numerusform>%n appointment written</numerusform>
            <numerusform>%n appointments written</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n replaced</source>
        <extracomment>Appointments, after &quot;12 appointments written, &quot;.</extracomment>
        <translation>
            <numerusform>%n replaced</numerusform>
            <numerusform>%n replaced</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kept as they were</source>
        <extracomment>Appointments, after &quot;12 appointments written, &quot; (and &quot;2 replaced, &quot;).</extracomment>
        <translation>
            <numerusform>%n kept as it was</numerusform>
            <numerusform>%n kept as they were</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>update</name>
    <message numerus="yes">
        <source>%n appointment(s) had been written before the failure.</source>
        <translation>
            <numerusform>%n appointment had been written before the failure.</numerusform>
            <numerusform>%n appointments had been written before the failure.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n holiday(s) were not tried.</source>
        <translation>
            <numerusform>%n holiday was not tried.</numerusform>
            <numerusform>%n holidays were not tried.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) were removed before it; it and the holidays after it are still in the calendar.</source>
        <translation>
            <numerusform>%n appointment was removed before it; it and the holidays after it are still in the calendar.</numerusform>
            <numerusform>%n appointments were removed before it; it and the holidays after it are still in the calendar.</numerusform>
        </translation>
    </message>
</context>
</TS>
