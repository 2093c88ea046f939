// Corrections to date-holidays' public holidays: one line per holiday, each
// with the country, the holiday, the date-holidays rule it applies to, the
// right date ("MM-DD"; null: not a day off for everyone, so left out of the
// list) and the law or official source. A line applies to the country and to
// its regions, in every year generated; generate.mjs stops when a line no
// longer matches any holiday, so that an update of date-holidays that changes
// a rule is noticed.

// Bangladesh: since the revision of the Bengali calendar of 2019 the days
// below fall on fixed Gregorian dates; date-holidays 3.39.2 computes them from
// the revised Bengali calendar one day late in every year from 2025 to 2031.
const bangladeshList =
  'Government of Bangladesh, Ministry of Public Administration, annual list of public holidays ' +
  '(sarkari chhutir talika), and the Bengali calendar as revised by the Bangla Academy in 2019';

// Montenegro: the Law on State and Other Holidays (Zakon o državnim i drugim
// praznicima, Sl. list RCG 27/07, Sl. list CG 36/13, 145/21, 3/23, 30/23)
// makes New Year, Labour Day, Independence Day and Statehood Day days off for
// everyone. Religious holidays come from the Law on the Celebration of
// Religious Holidays (Zakon o svetkovanju vjerskih praznika, Sl. list RCG
// 56/93, 27/94, Sl. list CG 73/10): believers of the faith have the right to
// paid leave on them, the others work. The Ministry of Labour announces both
// each year on gov.me citing these two laws.
const montenegroLaw =
  'Montenegro: Law on the Celebration of Religious Holidays (Sl. list RCG 56/93, 27/94, Sl. list CG 73/10): ' +
  'paid leave for believers of the faith only; not a holiday of the Law on State and Other Holidays ' +
  '(Sl. list RCG 27/07, Sl. list CG 36/13, 145/21, 3/23, 30/23)';

// Bosnia and Herzegovina has no state law on holidays; each entity sets its
// own. In the Federation the Law on Holidays taken over from the former
// Yugoslavia gives New Year and Labour Day (two days each), the Law on the
// Declaration of 1 March as Independence Day adds 1 March, and 25 November is
// Statehood Day; religious holidays are days off only for the employees of
// that faith. In Republika Srpska the Law on Holidays of Republika Srpska
// lists Orthodox and Catholic Christmas and Easter, the Bayrams and the Jewish
// holidays as religious holidays, on which believers of the faith have the
// right to paid absence from work; the entity's Ministry of Administration and
// Local Self-Government announces them as such each year. The Brčko District
// follows the same division.
const bosniaLaw =
  'Bosnia and Herzegovina: religious holiday, a day off only for believers of the faith ' +
  '(Law on Holidays of Republika Srpska; Federation of BiH: Law on Holidays as applied in the Federation, ' +
  'religious holidays for employees of the faith); not a holiday for everyone in any entity';

export const corrections = [
  { country: 'BD', holiday: 'Language Martyrs’ Day', rule: 'bengali-revised 11-9', date: '02-21', source: bangladeshList },
  { country: 'BD', holiday: 'Victory Day', rule: 'bengali-revised 9-2', date: '12-16', source: bangladeshList },
  { country: 'BD', holiday: 'Christmas Day', rule: 'bengali-revised 9-11', date: '12-25', source: bangladeshList },

  {
    country: 'TZ',
    holiday: 'Zanzibar Revolution Day',
    rule: '01-02',
    date: '01-12',
    source: 'Tanzania: Public Holidays Ordinance (Cap. 35), schedule: Zanzibar Revolution Day, 12 January',
  },

  { country: 'ME', holiday: 'Orthodox Christmas Eve', rule: 'julian 12-24', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Orthodox Christmas', rule: 'julian 12-25', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Orthodox Christmas, second day', rule: 'julian 12-26', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Eid al-Fitr (Ramazanski bajram)', rule: '1 Shawwal P3D', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Catholic Good Friday', rule: 'easter -2', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Catholic Easter Sunday', rule: 'easter', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Catholic Easter Monday', rule: 'easter 1', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Pesach', rule: '15 Nisan P2D', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Orthodox Good Friday', rule: 'orthodox -2', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Orthodox Easter Sunday', rule: 'orthodox', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Eid al-Adha (Kurban bajram)', rule: '10 Dhu al-Hijjah P3D', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Yom Kippur', rule: '10 Tishrei P2D', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'All Saints’ Day (Catholic)', rule: '11-01', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Catholic Christmas Eve', rule: '12-24', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Catholic Christmas', rule: '12-25', date: null, source: montenegroLaw },
  { country: 'ME', holiday: 'Catholic Christmas, second day', rule: '12-26', date: null, source: montenegroLaw },

  { country: 'BA', holiday: 'Epiphany (Catholic)', rule: '01-06', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Orthodox Christmas', rule: 'julian 12-25', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Orthodox New Year', rule: 'julian 01-01', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Eid al-Fitr (Ramazanski bajram)', rule: '1 Shawwal P3D', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Catholic Easter Sunday', rule: 'easter', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Catholic Easter Monday', rule: 'easter 1', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Orthodox Easter', rule: 'orthodox', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Eid al-Adha (Kurban bajram)', rule: '10 Dhu al-Hijjah P4D', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Corpus Christi (Catholic)', rule: 'easter 60', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Islamic New Year', rule: '1 Muharram', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Mawlid', rule: '12 Rabi al-awwal', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Assumption (Catholic)', rule: '08-15', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Assumption (Orthodox)', rule: 'julian 08-15', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'All Saints’ Day (Catholic)', rule: '11-01', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'All Souls’ Day (Catholic)', rule: '11-02', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Catholic Christmas', rule: '12-25', date: null, source: bosniaLaw },
  { country: 'BA', holiday: 'Boxing Day (Catholic Christmas, second day)', rule: '12-26', date: null, source: bosniaLaw },
];

// The correction for a holiday of date-holidays (its rule) in `country`.
export function correctionFor(country, rule) {
  return corrections.find((c) => c.country === country && c.rule === rule);
}
