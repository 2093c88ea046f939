<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>app</name>
    <message>
        <source>Tavelor already running</source>
        <translation>Tavelor ya se está ejecutando</translation>
    </message>
    <message>
        <source>You can not run more than once instance of this application</source>
        <translation>No se puede ejecutar más de una instancia de esta aplicación.</translation>
    </message>
    <message>
        <source>Cancel Tavelor</source>
        <translation>Cancelar Tavelor</translation>
    </message>
    <message>
        <source>You have not yet updated your calendar, do you wish to Cancel processing?</source>
        <translation>Todavía no ha actualizado su calendario. ¿Desea cancelar el proceso?</translation>
    </message>
    <message>
        <source>Tavelor met an unexpected failure.</source>
        <translation>Tavelor ha encontrado un error inesperado.</translation>
    </message>
    <message>
        <source>The holiday database cannot be used: %1</source>
        <translation>No se puede usar la base de datos de festivos: %1</translation>
    </message>
    <message>
        <source>%1 is empty (null).</source>
        <translation>%1 está vacío (null).</translation>
    </message>
    <message>
        <source>its Master table is empty.</source>
        <translation>su tabla Master está vacía.</translation>
    </message>
    <message>
        <source>the %1 of its Master table</source>
        <translation>el campo %1 de su tabla Master</translation>
    </message>
    <message>
        <source>it has no Marketing text %1.</source>
        <translation>le falta el texto Marketing %1.</translation>
    </message>
    <message>
        <source>the Marketing text %1</source>
        <translation>el texto Marketing %1</translation>
    </message>
    <message>
        <source>Shows this help and ends.</source>
        <translation>Muestra esta ayuda y termina.</translation>
    </message>
    <message>
        <source>Shows the version of the program and ends.</source>
        <translation>Muestra la versión del programa y termina.</translation>
    </message>
    <message>
        <source>Writes the holidays of this run to &lt;address&gt;: a calendar file, a CalDAV address (https://...) or eds:&lt;calendar&gt; of the desktop&apos;s calendar service. The CalendarUrl setting stays as it is.</source>
        <translation>Añade los días festivos de esta ejecución a &lt;dirección&gt;: un archivo de calendario, una dirección CalDAV (https://...) o eds:&lt;calendario&gt; del servicio de calendario del escritorio. El ajuste CalendarUrl no cambia.</translation>
    </message>
    <message>
        <source>address</source>
        <translation>dirección</translation>
    </message>
    <message>
        <source>Adds public holidays to your calendar.</source>
        <translation>Añade los días festivos a su calendario.</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>Argumento inesperado «%1».</translation>
    </message>
    <message>
        <source>Try &quot;%1 --help&quot; for the options.</source>
        <translation>«%1 --help» muestra las opciones.</translation>
    </message>
    <message>
        <source>You stopped the removal before its end.</source>
        <translation>Detuvo antes del final la tarea de quitar los festivos.</translation>
    </message>
    <message>
        <source>You stopped the update before its end.</source>
        <translation>Detuvo la actualización antes del final.</translation>
    </message>
    <message>
        <source>Offers the holidays of &lt;year&gt; first; the holiday database must hold that year. Without it the wizard offers this year, or from 1 December the next.</source>
        <translation>Ofrece primero los festivos de &lt;año&gt;; la base de datos de festivos debe contener ese año. Sin esta opción, el asistente ofrece el año en curso o, a partir del 1 de diciembre, el siguiente.</translation>
    </message>
    <message>
        <source>year</source>
        <translation>año</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a year; --year takes a year such as 2028.</source>
        <translation>«%1» no es un año; --year espera un año, por ejemplo 2028.</translation>
    </message>
    <message>
        <source>The holiday database does not hold the year %1; it holds %2.</source>
        <translation>La base de datos de festivos no contiene el año %1; contiene %2.</translation>
    </message>
    <message>
        <source>Year: %1</source>
        <translation>Año: %1</translation>
    </message>
    <message>
        <source>the Year &quot;%1&quot; of its Master table is not a year.</source>
        <translation>el campo Year «%1» de su tabla Master no es un año.</translation>
    </message>
    <message>
        <source>The calendar did not confirm everything:</source>
        <translation>El calendario no lo ha confirmado todo:</translation>
    </message>
    <message>
        <source>Tavelor needs a graphical display, and none can be reached (is DISPLAY or WAYLAND_DISPLAY set?).</source>
        <translation>Tavelor necesita un entorno gráfico, pero no se puede acceder a ninguna pantalla (¿está definida la variable DISPLAY o WAYLAND_DISPLAY?).</translation>
    </message>
    <message>
        <source>Nothing was removed: the calendar could not be reached.</source>
        <translation>No se quitó nada: no se pudo acceder al calendario.</translation>
    </message>
    <message>
        <source>Nothing was written: the calendar could not be reached.</source>
        <translation>No se añadió nada: no se pudo acceder al calendario.</translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) were removed.</source>
        <translation>
            <numerusform>Se quitó %n cita.</numerusform>
            <numerusform>Se quitaron %n citas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them are part of a recurring appointment, which Tavelor never changes.</source>
        <translation>
            <numerusform>De ellas, %n forma parte de una cita periódica, que Tavelor nunca modifica.</numerusform>
            <numerusform>De ellas, %n forman parte de citas periódicas, que Tavelor nunca modifica.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) written</source>
        <extracomment>The first of the counts of a run on one line; the others follow after commas, e.g. &quot;12 appointments written, 2 replaced, 3 kept as they were.&quot;</extracomment>
        <translation>
            <numerusform>%n cita añadida</numerusform>
            <numerusform>%n citas añadidas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n replaced</source>
        <extracomment>Appointments, after &quot;12 appointments written, &quot;.</extracomment>
        <translation>
            <numerusform>%n reemplazada</numerusform>
            <numerusform>%n reemplazadas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kept as they were</source>
        <extracomment>Appointments, after &quot;12 appointments written, &quot; (and &quot;2 replaced, &quot;).</extracomment>
        <translation>
            <numerusform>%n conservada tal como estaba</numerusform>
            <numerusform>%n conservadas tal como estaban</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>Información del &amp;sistema…</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Versión %1.%2.%3</translation>
    </message>
    <message>
        <source>Database Version %1</source>
        <translation>Versión de la base de datos %1</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>La información del sistema no está disponible en este momento</translation>
    </message>
</context>
<context>
    <name>frmCalendar</name>
    <message>
        <source>Choose a Calendar</source>
        <translation>Elegir un calendario</translation>
    </message>
    <message>
        <source>&amp;Where should Tavelor write the holidays?</source>
        <translation>¿&amp;Dónde debe añadir Tavelor los días festivos?</translation>
    </message>
    <message>
        <source>%1 - the default calendar</source>
        <translation>%1 – el calendario predeterminado</translation>
    </message>
    <message>
        <source>A calendar file...</source>
        <translation>Un archivo de calendario…</translation>
    </message>
    <message>
        <source>A CalDAV address...</source>
        <translation>Una dirección CalDAV…</translation>
    </message>
    <message>
        <source>The desktop&apos;s calendar service is not available, so only a calendar file or a CalDAV address can be chosen.</source>
        <translation>El servicio de calendario del escritorio no está disponible, así que solo puede elegirse un archivo de calendario o una dirección CalDAV.</translation>
    </message>
    <message>
        <source>CalDAV &amp;address:</source>
        <translation>Direcc&amp;ión CalDAV:</translation>
    </message>
    <message>
        <source>The user name and password for the address are read from the file ~/.netrc.</source>
        <translation>El nombre de usuario y la contraseña de la dirección se leen del archivo ~/.netrc.</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (este equipo)</translation>
    </message>
    <message>
        <source>Calendar File</source>
        <translation>Archivo de calendario</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>Archivos iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Enter the address of a CalDAV calendar, beginning with https:// or http://.</source>
        <translation>Escriba la dirección de un calendario CalDAV, que empiece por https:// o http://.</translation>
    </message>
    <message>
        <source>Calendar file: %1</source>
        <translation>Archivo de calendario: %1</translation>
    </message>
    <message>
        <source>Desktop calendar: %1</source>
        <translation>Calendario del escritorio: %1</translation>
    </message>
    <message>
        <source>Desktop calendar: the default calendar</source>
        <translation>Calendario del escritorio: calendario predeterminado</translation>
    </message>
    <message>
        <source>CalDAV calendar: %1</source>
        <translation>Calendario CalDAV: %1</translation>
    </message>
    <message>
        <source>Calendar that cannot be used: %1</source>
        <translation>Calendario no utilizable: %1</translation>
    </message>
</context>
<context>
    <name>frmDialog</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Sí a &amp;todo</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>No to A&amp;ll</source>
        <translation>No a t&amp;odo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>frmUpdate</name>
    <message>
        <source>Update Calendar</source>
        <translation>Actualizar calendario</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Your calendar is being updated with your selections.</source>
        <translation>Su calendario se está actualizando con su selección.</translation>
    </message>
    <message>
        <source>Interrupt Tavelor</source>
        <translation>Interrumpir Tavelor</translation>
    </message>
    <message>
        <source>Remove Holidays</source>
        <translation>Quitar los días festivos</translation>
    </message>
    <message>
        <source>The holidays of your selections are being removed from your calendar.</source>
        <translation>Se están quitando de su calendario los días festivos de su selección.</translation>
    </message>
    <message>
        <source>Waiting for the calendar to confirm…</source>
        <translation>Esperando la confirmación del calendario…</translation>
    </message>
    <message>
        <source>Do you want to stop removing the holidays from your calendar?</source>
        <translation>¿Desea dejar de quitar los días festivos de su calendario?</translation>
    </message>
    <message>
        <source>Do you want to stop adding the holidays to your calendar?</source>
        <translation>¿Desea dejar de añadir los días festivos a su calendario?</translation>
    </message>
</context>
<context>
    <name>frmWizard</name>
    <message>
        <source>I &amp;Agree and accept the licence agreement described above</source>
        <translation>Ac&amp;epto el contrato de licencia descrito arriba</translation>
    </message>
    <message>
        <source>I &amp;Disagree and do not accept the licence agreement described above</source>
        <translation>&amp;No acepto el contrato de licencia descrito arriba</translation>
    </message>
    <message>
        <source>Countries &amp;Available:</source>
        <translation>&amp;Países disponibles:</translation>
    </message>
    <message>
        <source>&amp;Home &gt;&gt;</source>
        <translation>&amp;Mi país &gt;&gt;</translation>
    </message>
    <message>
        <source>Home Country:</source>
        <translation>País de residencia:</translation>
    </message>
    <message>
        <source>Se&amp;lect All &gt;&gt;</source>
        <translation>T&amp;odos &gt;&gt;</translation>
    </message>
    <message>
        <source>A&amp;dd &gt;&gt;</source>
        <translation>Añadi&amp;r &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Quitar</translation>
    </message>
    <message>
        <source>&lt;&lt; Re&amp;move All</source>
        <translation>&lt;&lt; Quitar to&amp;dos</translation>
    </message>
    <message>
        <source>&amp;International Countries:</source>
        <translation>Países &amp;extranjeros:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Back</source>
        <translation>&lt;&lt; &amp;Atrás</translation>
    </message>
    <message>
        <source>&amp;Next &gt;&gt;</source>
        <translation>&amp;Siguiente &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>Ac&amp;tualizar</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Finalizar</translation>
    </message>
    <message>
        <source>&amp;Calendar...</source>
        <translation>&amp;Calendario…</translation>
    </message>
    <message>
        <source>Tavelor writes to the chosen calendar this time, but cannot remember the choice: %1</source>
        <translation>Tavelor escribirá esta vez en el calendario elegido, pero no puede recordar la elección: %1</translation>
    </message>
    <message>
        <source>Remove Holidays</source>
        <translation>Quitar los días festivos</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>A&amp;ño:</translation>
    </message>
    <message>
        <source>Remove &amp;Holidays...</source>
        <translation>&amp;Quitar los festivos…</translation>
    </message>
    <message>
        <source>Remove the %1 holidays of the selected countries from this calendar?</source>
        <translation>¿Quitar de este calendario los días festivos de %1 de los países elegidos?</translation>
    </message>
</context>
<context>
    <name>ui</name>
    <message>
        <source>:/pictures/logo.png</source>
        <comment>The logo whose tagline is in this language: :/pictures/&lt;language&gt;/logo.png</comment>
        <translation>:/pictures/es/logo.png</translation>
    </message>
</context>
<context>
    <name>update</name>
    <message>
        <source>Error connecting to the calendar. Please ensure it is available and try again!</source>
        <translation>Error al conectar con el calendario. Asegúrese de que está disponible y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Error connecting to the calendar</source>
        <translation>Error al conectar con el calendario</translation>
    </message>
    <message>
        <source>Public Holiday</source>
        <translation>Día festivo</translation>
    </message>
    <message>
        <source>International</source>
        <translation>Internacional</translation>
    </message>
    <message>
        <source>International Public Holiday</source>
        <translation>Día festivo internacional</translation>
    </message>
    <message>
        <source>Created by </source>
        <translation>Creado con </translation>
    </message>
    <message>
        <source> by the Tavelor project, with holiday data supplied by</source>
        <translation> por el proyecto Tavelor, con datos de festivos proporcionados por</translation>
    </message>
    <message>
        <source> free public holiday data for many countries</source>
        <translation> datos libres de festivos de muchos países</translation>
    </message>
    <message>
        <source>Tavelor is free software, made by the Tavelor project.</source>
        <translation>Tavelor es software libre, desarrollado por el proyecto Tavelor.</translation>
    </message>
    <message>
        <source>For public holidays of many more countries, see %1 at %2</source>
        <translation>Para los festivos de muchos más países, consulte %1 en %2</translation>
    </message>
    <message>
        <source>Duplicate %1</source>
        <translation>%1 duplicado</translation>
    </message>
    <message>
        <source>The appointment %1 could not be removed: %2</source>
        <translation>No se pudo quitar la cita %1: %2</translation>
    </message>
    <message>
        <source>The international countries were not tried either.</source>
        <translation>Tampoco se procesaron los países extranjeros.</translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) had been written before the failure.</source>
        <translation>
            <numerusform>Antes del error se había añadido %n cita.</numerusform>
            <numerusform>Antes del error se habían añadido %n citas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n holiday(s) were not tried.</source>
        <translation>
            <numerusform>%n día festivo quedó sin procesar.</numerusform>
            <numerusform>%n días festivos quedaron sin procesar.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) were removed before it; it and the holidays after it are still in the calendar.</source>
        <translation>
            <numerusform>Antes se quitó %n cita; esta y los días festivos siguientes siguen en el calendario.</numerusform>
            <numerusform>Antes se quitaron %n citas; esta y los días festivos siguientes siguen en el calendario.</numerusform>
        </translation>
    </message>
</context>
</TS>
