// The names the generator writes where date-holidays' own are wrong or
// missing: corrections of holiday names, the common holidays' names in the
// languages whose tables keep them in English, and names of regions that
// neither the CLDR nor iso-codes have in a language.

// Holiday names of date-holidays with a slip, one line per name: the
// language the name is written in, the country (ISO code; "*": every country
// that has the holiday, for a name date-holidays shares between countries),
// the name as date-holidays writes it and as it is written. A line applies in
// every database that shows the name (a French name shows in the Spanish
// table too where Spanish and English have none); generate.mjs stops when a
// line no longer matches any holiday. French and Spanish holiday names
// capitalise their first word and proper nouns only, and carry no article.
export const nameCorrections = [
  { language: 'fr', country: '*', wrong: 'l’Épiphanie', right: 'Épiphanie' },
  { language: 'fr', country: '*', wrong: 'la Fête-Dieu', right: 'Fête-Dieu' },
  { language: 'fr', country: 'CH', wrong: 'Saint-Etienne', right: 'Saint-Étienne' },
  { language: 'fr', country: '*', wrong: 'Saint Pierre et Paul', right: 'Saint-Pierre-et-Saint-Paul' },
  { language: 'fr', country: 'WF', wrong: 'Fête de Saint Pierre-Chanel', right: 'Saint-Pierre-Chanel' },
  { language: 'fr', country: '*', wrong: 'Fête du travail', right: 'Fête du Travail' },
  { language: 'fr', country: '*', wrong: 'Fête Nationale', right: 'Fête nationale' },
  { language: 'fr', country: '*', wrong: 'Fête Nationale de la France', right: 'Fête nationale' },
  { language: 'es', country: '*', wrong: 'La inmaculada concepción', right: 'Inmaculada Concepción' },
  { language: 'es', country: '*', wrong: 'Miercoles de Ceniza', right: 'Miércoles de Ceniza' },
  { language: 'es', country: '*', wrong: 'Sabado Santo', right: 'Sábado Santo' },
  { language: 'es', country: 'ES', wrong: 'Dia de Cataluña', right: 'Día de Cataluña' },
  { language: 'es', country: 'PY', wrong: 'Dia de los héroes', right: 'Día de los Héroes' },
  { language: 'es', country: 'CO', wrong: 'La virgen de Chiquinquirá', right: 'Virgen de Chiquinquirá' },
  { language: 'en', country: 'US', wrong: 'Labour Day', right: 'Labor Day' },
];

// The names of common holidays in the languages that date-holidays leaves in
// English for some countries, keyed by the English name. Only holidays whose
// name means the same day in every country that has it; a national day keeps
// its English name unless date-holidays has it in the language. A line with
// `country` applies to that country only, where the English name is general.
export const commonNames = [
  { en: 'New Year’s Day', de: 'Neujahr', fr: 'Nouvel An', es: 'Año Nuevo' },
  { en: 'Day after New Year’s Day', de: 'Tag nach Neujahr', fr: 'Lendemain du jour de l’an', es: 'Día después de Año Nuevo' },
  { en: 'New Year Holiday', country: 'RU', de: 'Neujahrsferien', fr: 'Vacances du Nouvel An', es: 'Vacaciones de Año Nuevo' },
  { en: 'Maundy Thursday', de: 'Gründonnerstag', fr: 'Jeudi saint', es: 'Jueves Santo' },
  { en: 'Good Friday', de: 'Karfreitag', fr: 'Vendredi saint', es: 'Viernes Santo' },
  { en: 'Easter Sunday', de: 'Ostersonntag', fr: 'Pâques', es: 'Domingo de Pascua' },
  { en: 'Easter Monday', de: 'Ostermontag', fr: 'Lundi de Pâques', es: 'Lunes de Pascua' },
  { en: 'Ascension Day', de: 'Christi Himmelfahrt', fr: 'Ascension', es: 'Día de la Ascensión' },
  { en: 'Pentecost', de: 'Pfingstsonntag', fr: 'Pentecôte', es: 'Pentecostés' },
  { en: 'Whit Monday', de: 'Pfingstmontag', fr: 'Lundi de Pentecôte', es: 'Lunes de Pentecostés' },
  { en: 'Corpus Christi', de: 'Fronleichnam', fr: 'Fête-Dieu', es: 'Corpus Christi' },
  { en: 'Assumption', de: 'Mariä Himmelfahrt', fr: 'Assomption', es: 'Asunción' },
  { en: 'All Saints’ Day', de: 'Allerheiligen', fr: 'Toussaint', es: 'Día de Todos los Santos' },
  { en: 'All Souls’ Day', de: 'Allerseelen', fr: 'Jour des morts', es: 'Día de los Difuntos' },
  { en: 'Immaculate Conception of Mary', de: 'Mariä Empfängnis', fr: 'Immaculée Conception', es: 'Inmaculada Concepción' },
  { en: 'Christmas Eve', de: 'Heiligabend', fr: 'Veille de Noël', es: 'Nochebuena' },
  { en: 'Christmas Day', de: 'Weihnachten', fr: 'Noël', es: 'Navidad' },
  { en: 'Boxing Day', de: '2. Weihnachtstag', fr: 'Lendemain de Noël' },
  { en: 'Saint Stephen’s Day', de: 'Stephanstag', fr: 'Saint-Étienne', es: 'San Esteban' },
  { en: 'New Year’s Eve', de: 'Silvester', fr: 'Saint-Sylvestre', es: 'Nochevieja' },
  { en: 'Epiphany', de: 'Heilige Drei Könige', fr: 'Épiphanie', es: 'Epifanía' },
  { en: 'Saint Joseph', de: 'Josefstag', fr: 'Saint-Joseph', es: 'San José' },
  { en: 'Saints Peter and Paul Day', de: 'Peter und Paul', fr: 'Saint-Pierre-et-Saint-Paul', es: 'San Pedro y San Pablo' },
  { en: 'Shrove Tuesday', de: 'Faschingsdienstag', fr: 'Mardi gras', es: 'Martes de Carnaval' },
  { en: 'Reformation Day', de: 'Reformationstag', fr: 'Jour de la Réformation', es: 'Día de la Reforma' },
  { en: 'Labour Day', de: 'Tag der Arbeit', fr: 'Fête du Travail', es: 'Día del Trabajo' },
  { en: 'Labor Day', de: 'Tag der Arbeit', fr: 'Fête du Travail', es: 'Día del Trabajo' },
  { en: 'International Women’s Day', de: 'Internationaler Frauentag', fr: 'Journée internationale des droits des femmes', es: 'Día Internacional de la Mujer' },
  { en: 'Orthodox Christmas', de: 'Orthodoxes Weihnachtsfest', fr: 'Noël orthodoxe', es: 'Navidad ortodoxa' },
  { en: 'Orthodox Good Friday', de: 'Orthodoxer Karfreitag', fr: 'Vendredi saint orthodoxe', es: 'Viernes Santo ortodoxo' },
  { en: 'Orthodox Easter', de: 'Orthodoxes Osterfest', fr: 'Pâques orthodoxes', es: 'Pascua ortodoxa' },
  { en: 'Orthodox Easter Monday', de: 'Orthodoxer Ostermontag', fr: 'Lundi de Pâques orthodoxe', es: 'Lunes de Pascua ortodoxo' },
  { en: 'Islamic New Year', de: 'Islamisches Neujahr', fr: 'Nouvel An islamique', es: 'Año Nuevo islámico' },
  { en: 'Chinese New Year', de: 'Chinesisches Neujahr', fr: 'Nouvel An chinois', es: 'Año Nuevo chino' },
];

// How a language marks the day off that stands in for a holiday falling on a
// weekend, as date-holidays writes it after the holiday's name.
export const substituteMarks = {
  en: 'substitute day',
  de: 'Ersatztag',
  fr: 'jour substitut',
  es: 'día sustituto',
};

// Names of regions for the languages where neither the CLDR nor iso-codes
// has the name used in that language (or iso-codes has a slip), by ISO 3166-2
// code (date-holidays' region IT-32 is South Tyrol, IT-BZ): the exonyms a
// native speaker uses. Where the local name is usual in the language, the
// region is not listed.
export const regionNames = {
  de: {
    'CA-NL': 'Neufundland und Labrador',
    'ES-CT': 'Katalonien',
    'ES-GA': 'Galicien',
    'ES-IB': 'Balearen',
    'ES-MC': 'Murcia',
    'ES-NC': 'Navarra',
    'ES-PV': 'Baskenland',
    'ES-VC': 'Valencia',
    'ES-CE': 'Ceuta',
    'ES-ML': 'Melilla',
    'GB-ALD': 'Alderney',
    'IT-BZ': 'Südtirol',
  },
  es: {
    'AU-ACT': 'Territorio de la Capital Australiana',
    'AU-NSW': 'Nueva Gales del Sur',
    'AU-NT': 'Territorio del Norte',
    'AU-SA': 'Australia Meridional',
    'AU-WA': 'Australia Occidental',
    'BA-BIH': 'Federación de Bosnia y Herzegovina',
    'BA-BRC': 'Distrito de Brčko',
    'BR-ES': 'Espírito Santo',
    'BR-MA': 'Maranhão',
    'CH-AG': 'Argovia',
    'CH-AI': 'Appenzell Rodas Interiores',
    'CH-BE': 'Berna',
    'CH-BL': 'Basilea-Campiña',
    'CH-BS': 'Basilea-Ciudad',
    'CH-FR': 'Friburgo',
    'CH-GE': 'Ginebra',
    'CH-GL': 'Glaris',
    'CH-GR': 'Grisones',
    'CH-LU': 'Lucerna',
    'CH-SG': 'San Galo',
    'CH-SH': 'Schaffhausen',
    'CH-SO': 'Soleura',
    'CH-TG': 'Turgovia',
    'CH-TI': 'Tesino',
    'CH-ZH': 'Zúrich',
    'DE-BB': 'Brandeburgo',
    'DE-BE': 'Berlín',
    'DE-BW': 'Baden-Wurtemberg',
    'DE-BY': 'Baviera',
    'DE-HE': 'Hesse',
    'DE-HH': 'Hamburgo',
    'DE-MV': 'Mecklemburgo-Pomerania Occidental',
    'DE-NI': 'Baja Sajonia',
    'DE-NW': 'Renania del Norte-Westfalia',
    'DE-RP': 'Renania-Palatinado',
    'DE-SL': 'Sarre',
    'DE-SN': 'Sajonia',
    'DE-ST': 'Sajonia-Anhalt',
    'DE-TH': 'Turingia',
    'ES-CE': 'Ceuta',
    'ES-CM': 'Castilla-La Mancha',
    'ES-MC': 'Región de Murcia',
    'ES-ML': 'Melilla',
    'ES-NC': 'Navarra',
    'ES-VC': 'Comunidad Valenciana',
    'FR-57': 'Mosela',
    'FR-67': 'Bajo Rin',
    'FR-68': 'Alto Rin',
    'GB-NIR': 'Irlanda del Norte',
    'IT-BZ': 'Tirol del Sur',
    'SH-AC': 'Isla Ascensión',
  },
  fr: {
    'BQ-SE': 'Saint-Eustache',
    'BR-AM': 'Amazonas',
    'BR-SC': 'Santa Catarina',
    'BR-SP': 'São Paulo',
    'CA-NB': 'Nouveau-Brunswick',
    'CA-PE': 'Île-du-Prince-Édouard',
    'DE-NW': 'Rhénanie-du-Nord-Westphalie',
    'DE-TH': 'Thuringe',
    'ES-AR': 'Aragon',
    'ES-AS': 'Asturies',
    'ES-CE': 'Ceuta',
    'ES-CL': 'Castille-et-León',
    'ES-CN': 'Îles Canaries',
    'ES-CT': 'Catalogne',
    'ES-EX': 'Estrémadure',
    'ES-GA': 'Galice',
    'ES-IB': 'Îles Baléares',
    'ES-MC': 'Région de Murcie',
    'ES-MD': 'Communauté de Madrid',
    'ES-ML': 'Melilla',
    'ES-NC': 'Navarre',
    'ES-PV': 'Pays basque',
    'ES-VC': 'Communauté valencienne',
    'GB-ALD': 'Aurigny',
    'GB-NIR': 'Irlande du Nord',
    'IT-BZ': 'Tyrol du Sud',
    'NZ-BOP': 'Bay of Plenty',
    'NZ-HKB': 'Hawke’s Bay',
    'NZ-NTL': 'Northland',
    'NZ-STL': 'Southland',
    'NZ-WTC': 'West Coast',
    'US-WV': 'Virginie-Occidentale',
  },
};
