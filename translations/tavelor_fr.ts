<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>app</name>
    <message>
        <source>Tavelor already running</source>
        <translation>Tavelor est déjà en cours d’exécution</translation>
    </message>
    <message>
        <source>You can not run more than once instance of this application</source>
        <translation>Cette application ne peut pas être lancée plusieurs fois en même temps.</translation>
    </message>
    <message>
        <source>Cancel Tavelor</source>
        <translation>Annuler Tavelor</translation>
    </message>
    <message>
        <source>You have not yet updated your calendar, do you wish to Cancel processing?</source>
        <translation>Vous n’avez pas encore mis à jour votre calendrier. Voulez-vous vraiment annuler&#xa0;?</translation>
    </message>
    <message>
        <source>Tavelor met an unexpected failure.</source>
        <translation>Tavelor a rencontré une erreur inattendue.</translation>
    </message>
    <message>
        <source>The holiday database cannot be used: %1</source>
        <translation>La base de données des jours fériés est inutilisable&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 is empty (null).</source>
        <translation>%1 est vide (null).</translation>
    </message>
    <message>
        <source>its Master table is empty.</source>
        <translation>sa table Master est vide.</translation>
    </message>
    <message>
        <source>the %1 of its Master table</source>
        <translation>le champ %1 de sa table Master</translation>
    </message>
    <message>
        <source>it has no Marketing text %1.</source>
        <translation>il lui manque le texte Marketing %1.</translation>
    </message>
    <message>
        <source>the Marketing text %1</source>
        <translation>le texte Marketing %1</translation>
    </message>
    <message>
        <source>Shows this help and ends.</source>
        <translation>Affiche cette aide et quitte.</translation>
    </message>
    <message>
        <source>Shows the version of the program and ends.</source>
        <translation>Affiche la version du programme et quitte.</translation>
    </message>
    <message>
        <source>Writes the holidays of this run to &lt;address&gt;: a calendar file, a CalDAV address (https://...) or eds:&lt;calendar&gt; of the desktop&apos;s calendar service. The CalendarUrl setting stays as it is.</source>
        <translation>Inscrit les jours fériés de cette exécution dans &lt;adresse&gt;&#xa0;: un fichier de calendrier, une adresse CalDAV (https://...) ou eds:&lt;calendrier&gt; du service de calendrier du bureau. Le réglage CalendarUrl reste inchangé.</translation>
    </message>
    <message>
        <source>address</source>
        <translation>adresse</translation>
    </message>
    <message>
        <source>Adds public holidays to your calendar.</source>
        <translation>Ajoute les jours fériés à votre calendrier.</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>Argument inattendu «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Try &quot;%1 --help&quot; for the options.</source>
        <translation>«&#xa0;%1 --help&#xa0;» affiche les options.</translation>
    </message>
    <message>
        <source>You stopped the removal before its end.</source>
        <translation>Vous avez arrêté le retrait avant la fin.</translation>
    </message>
    <message>
        <source>You stopped the update before its end.</source>
        <translation>Vous avez arrêté la mise à jour avant la fin.</translation>
    </message>
    <message>
        <source>Offers the holidays of &lt;year&gt; first; the holiday database must hold that year. Without it the wizard offers this year, or from 1 December the next.</source>
        <translation>Propose d’abord les jours fériés de &lt;année&gt;&#xa0;; la base de données des jours fériés doit contenir cette année. Sans cette option, l’assistant propose l’année en cours et, à partir du 1er décembre, la suivante.</translation>
    </message>
    <message>
        <source>year</source>
        <translation>année</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a year; --year takes a year such as 2028.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une année&#xa0;; --year attend une année, par exemple 2028.</translation>
    </message>
    <message>
        <source>The holiday database does not hold the year %1; it holds %2.</source>
        <translation>La base de données des jours fériés ne contient pas l’année %1&#xa0;; elle contient %2.</translation>
    </message>
    <message>
        <source>Year: %1</source>
        <translation>Année&#xa0;: %1</translation>
    </message>
    <message>
        <source>the Year &quot;%1&quot; of its Master table is not a year.</source>
        <translation>le champ Year «&#xa0;%1&#xa0;» de sa table Master n’est pas une année.</translation>
    </message>
    <message>
        <source>The calendar did not confirm everything:</source>
        <translation>Le calendrier n’a pas tout confirmé&#xa0;:</translation>
    </message>
    <message>
        <source>Tavelor needs a graphical display, and none can be reached (is DISPLAY or WAYLAND_DISPLAY set?).</source>
        <translation>Tavelor a besoin d’un environnement graphique, mais aucun affichage n’est accessible (la variable DISPLAY ou WAYLAND_DISPLAY est-elle définie&#xa0;?).</translation>
    </message>
    <message>
        <source>Nothing was removed: the calendar could not be reached.</source>
        <translation>Rien n’a été retiré&#xa0;: le calendrier n’a pas pu être atteint.</translation>
    </message>
    <message>
        <source>Nothing was written: the calendar could not be reached.</source>
        <translation>Rien n’a été inscrit&#xa0;: le calendrier n’a pas pu être atteint.</translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) were removed.</source>
        <translation>
            <numerusform>%n rendez-vous a été retiré.</numerusform>
            <numerusform>%n rendez-vous ont été retirés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them are part of a recurring appointment, which Tavelor never changes.</source>
        <translation>
            <numerusform>Parmi eux, %n fait partie d’un rendez-vous périodique, que Tavelor ne modifie jamais.</numerusform>
            <numerusform>Parmi eux, %n font partie de rendez-vous périodiques, que Tavelor ne modifie jamais.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) written</source>
        <extracomment>The first of the counts of a run on one line; the others follow after commas, e.g. &quot;12 appointments written, 2 replaced, 3 kept as they were.&quot;</extracomment>
        <translation>
            <numerusform>%n rendez-vous inscrit</numerusform>
            <numerusform>%n rendez-vous inscrits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n replaced</source>
        <extracomment>Appointments, after &quot;12 appointments written, &quot;.</extracomment>
        <translation>
            <numerusform>%n remplacé</numerusform>
            <numerusform>%n remplacés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kept as they were</source>
        <extracomment>Appointments, after &quot;12 appointments written, &quot; (and &quot;2 replaced, &quot;).</extracomment>
        <translation>
            <numerusform>%n conservé tel quel</numerusform>
            <numerusform>%n conservés tels quels</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>Infos &amp;système…</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>Database Version %1</source>
        <translation>Version de la base de données %1</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Les informations système ne sont pas disponibles pour le moment</translation>
    </message>
</context>
<context>
    <name>frmCalendar</name>
    <message>
        <source>Choose a Calendar</source>
        <translation>Choisir un calendrier</translation>
    </message>
    <message>
        <source>&amp;Where should Tavelor write the holidays?</source>
        <translation>&amp;Dans quel calendrier Tavelor doit-il inscrire les jours fériés&#xa0;?</translation>
    </message>
    <message>
        <source>%1 - the default calendar</source>
        <translation>%1 – le calendrier par défaut</translation>
    </message>
    <message>
        <source>A calendar file...</source>
        <translation>Un fichier de calendrier…</translation>
    </message>
    <message>
        <source>A CalDAV address...</source>
        <translation>Une adresse CalDAV…</translation>
    </message>
    <message>
        <source>The desktop&apos;s calendar service is not available, so only a calendar file or a CalDAV address can be chosen.</source>
        <translation>Le service de calendrier du bureau n’est pas disponible&#xa0;; vous ne pouvez choisir qu’un fichier de calendrier ou une adresse CalDAV.</translation>
    </message>
    <message>
        <source>CalDAV &amp;address:</source>
        <translation>&amp;Adresse CalDAV&#xa0;:</translation>
    </message>
    <message>
        <source>The user name and password for the address are read from the file ~/.netrc.</source>
        <translation>Le nom d’utilisateur et le mot de passe de l’adresse sont lus dans le fichier ~/.netrc.</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (cet ordinateur)</translation>
    </message>
    <message>
        <source>Calendar File</source>
        <translation>Fichier de calendrier</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>Fichiers iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Enter the address of a CalDAV calendar, beginning with https:// or http://.</source>
        <translation>Saisissez l’adresse d’un calendrier CalDAV, commençant par https:// ou http://.</translation>
    </message>
    <message>
        <source>Calendar file: %1</source>
        <translation>Fichier de calendrier&#xa0;: %1</translation>
    </message>
    <message>
        <source>Desktop calendar: %1</source>
        <translation>Calendrier du bureau&#xa0;: %1</translation>
    </message>
    <message>
        <source>Desktop calendar: the default calendar</source>
        <translation>Calendrier du bureau&#xa0;: calendrier par défaut</translation>
    </message>
    <message>
        <source>CalDAV calendar: %1</source>
        <translation>Calendrier CalDAV&#xa0;: %1</translation>
    </message>
    <message>
        <source>Calendar that cannot be used: %1</source>
        <translation>Calendrier inutilisable&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>frmDialog</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Oui à &amp;tout</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>No to A&amp;ll</source>
        <translation>Non à to&amp;ut</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>frmUpdate</name>
    <message>
        <source>Update Calendar</source>
        <translation>Mise à jour du calendrier</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Your calendar is being updated with your selections.</source>
        <translation>Mise à jour de votre calendrier selon vos choix…</translation>
    </message>
    <message>
        <source>Interrupt Tavelor</source>
        <translation>Interrompre Tavelor</translation>
    </message>
    <message>
        <source>Remove Holidays</source>
        <translation>Retirer les jours fériés</translation>
    </message>
    <message>
        <source>The holidays of your selections are being removed from your calendar.</source>
        <translation>Retrait des jours fériés choisis de votre calendrier…</translation>
    </message>
    <message>
        <source>Waiting for the calendar to confirm…</source>
        <translation>En attente de la confirmation du calendrier…</translation>
    </message>
    <message>
        <source>Do you want to stop removing the holidays from your calendar?</source>
        <translation>Voulez-vous arrêter de retirer les jours fériés de votre calendrier&#xa0;?</translation>
    </message>
    <message>
        <source>Do you want to stop adding the holidays to your calendar?</source>
        <translation>Voulez-vous arrêter d’inscrire les jours fériés dans votre calendrier&#xa0;?</translation>
    </message>
</context>
<context>
    <name>frmWizard</name>
    <message>
        <source>I &amp;Agree and accept the licence agreement described above</source>
        <translation>J’&amp;accepte le contrat de licence décrit ci-dessus</translation>
    </message>
    <message>
        <source>I &amp;Disagree and do not accept the licence agreement described above</source>
        <translation>Je &amp;refuse le contrat de licence décrit ci-dessus</translation>
    </message>
    <message>
        <source>Countries &amp;Available:</source>
        <translation>Pays &amp;disponibles&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Home &gt;&gt;</source>
        <translation>&amp;Mon pays &gt;&gt;</translation>
    </message>
    <message>
        <source>Home Country:</source>
        <translation>Pays de résidence&#xa0;:</translation>
    </message>
    <message>
        <source>Se&amp;lect All &gt;&gt;</source>
        <translation>&amp;Tous &gt;&gt;</translation>
    </message>
    <message>
        <source>A&amp;dd &gt;&gt;</source>
        <translation>&amp;Ajouter &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Retirer</translation>
    </message>
    <message>
        <source>&lt;&lt; Re&amp;move All</source>
        <translation>&lt;&lt; T&amp;out retirer</translation>
    </message>
    <message>
        <source>&amp;International Countries:</source>
        <translation>Pays &amp;étrangers&#xa0;:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Back</source>
        <translation>&lt;&lt; &amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Next &gt;&gt;</source>
        <translation>&amp;Suivant &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>Mettre à &amp;jour</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Terminer</translation>
    </message>
    <message>
        <source>&amp;Calendar...</source>
        <translation>&amp;Calendrier…</translation>
    </message>
    <message>
        <source>Tavelor writes to the chosen calendar this time, but cannot remember the choice: %1</source>
        <translation>Tavelor écrit cette fois dans le calendrier choisi, mais ne peut pas mémoriser ce choix&#xa0;: %1</translation>
    </message>
    <message>
        <source>Remove Holidays</source>
        <translation>Retirer les jours fériés</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>A&amp;nnée&#xa0;:</translation>
    </message>
    <message>
        <source>Remove &amp;Holidays...</source>
        <translation>&amp;Retirer les jours fériés…</translation>
    </message>
    <message>
        <source>Remove the %1 holidays of the selected countries from this calendar?</source>
        <translation>Retirer de ce calendrier les jours fériés %1 des pays choisis&#xa0;?</translation>
    </message>
</context>
<context>
    <name>ui</name>
    <message>
        <source>:/pictures/logo.png</source>
        <comment>The logo whose tagline is in this language: :/pictures/&lt;language&gt;/logo.png</comment>
        <translation>:/pictures/fr/logo.png</translation>
    </message>
</context>
<context>
    <name>update</name>
    <message>
        <source>Error connecting to the calendar. Please ensure it is available and try again!</source>
        <translation>Erreur de connexion au calendrier. Vérifiez qu’il est disponible, puis réessayez.</translation>
    </message>
    <message>
        <source>Error connecting to the calendar</source>
        <translation>Erreur de connexion au calendrier</translation>
    </message>
    <message>
        <source>Public Holiday</source>
        <translation>Jour férié</translation>
    </message>
    <message>
        <source>International</source>
        <translation>International</translation>
    </message>
    <message>
        <source>International Public Holiday</source>
        <translation>Jour férié international</translation>
    </message>
    <message>
        <source>Created by </source>
        <translation>Créé avec </translation>
    </message>
    <message>
        <source> by the Tavelor project, with holiday data supplied by</source>
        <translation> par le projet Tavelor, avec les données de jours fériés fournies par</translation>
    </message>
    <message>
        <source> free public holiday data for many countries</source>
        <translation> données libres de jours fériés pour de nombreux pays</translation>
    </message>
    <message>
        <source>Tavelor is free software, made by the Tavelor project.</source>
        <translation>Tavelor est un logiciel libre, développé par le projet Tavelor.</translation>
    </message>
    <message>
        <source>For public holidays of many more countries, see %1 at %2</source>
        <translation>Pour les jours fériés de nombreux autres pays, consultez %1 sur %2</translation>
    </message>
    <message>
        <source>Duplicate %1</source>
        <translation>%1 en double</translation>
    </message>
    <message>
        <source>The appointment %1 could not be removed: %2</source>
        <translation>Le rendez-vous %1 n’a pas pu être retiré&#xa0;: %2</translation>
    </message>
    <message>
        <source>The international countries were not tried either.</source>
        <translation>Les pays étrangers n’ont pas été traités non plus.</translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) had been written before the failure.</source>
        <translation>
            <numerusform>%n rendez-vous avait été inscrit avant l’erreur.</numerusform>
            <numerusform>%n rendez-vous avaient été inscrits avant l’erreur.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n holiday(s) were not tried.</source>
        <translation>
            <numerusform>%n jour férié n’a pas été traité.</numerusform>
            <numerusform>%n jours fériés n’ont pas été traités.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n appointment(s) were removed before it; it and the holidays after it are still in the calendar.</source>
        <translation>
            <numerusform>%n rendez-vous a été retiré avant lui&#xa0;; lui et les jours fériés suivants sont toujours dans le calendrier.</numerusform>
            <numerusform>%n rendez-vous ont été retirés avant lui&#xa0;; lui et les jours fériés suivants sont toujours dans le calendrier.</numerusform>
        </translation>
    </message>
</context>
</TS>
