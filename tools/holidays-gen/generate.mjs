#!/usr/bin/env node
// Writes the tables Dates and Master of the shipped holiday databases as CSV:
// the public holidays (statutory days off) of every country that date-holidays
// knows, and of every region whose holidays differ from its country's, for a
// range of years, one row per holiday, country or region, and day; and one
// Master record per year. The English tables go to output.csv and Master.csv
// beside it; the tables of each other language shipped go to
// <folder of output.csv>/<language>/ (with a copy of Marketing.csv while that
// language has no translation of its own).
//
//   node generate.mjs <first year> <last year> [output.csv]
//                                   (default output: ../../holidays/Dates.csv)
//
// Only holidays of type "public" are taken; observances, optional, bank and
// school holidays are left out. A holiday that lasts several days gives one row
// per day. The corrections of corrections.mjs are applied to every year, and
// the names of names.mjs (corrected holiday names, common holidays named in
// German, French and Spanish where date-holidays leaves them in English,
// region names). A region's name in another language may come from
// iso-3166-2-names.json, which iso-codes-names.py takes from Debian's
// iso-codes; run it again (python3 iso-codes-names.py) after iso-codes is
// updated or a region added, before the generator. Rows
// are sorted by country, date and description so that a new run shows up in a
// diff as the changes it really makes.
//
// A region (a state or province, one level below the country) is an entry of
// its own, "Country (Region)", holding the country's holidays and the region's,
// when its list differs from the country's in at least one of the years.
//
// A language is shipped when date-holidays names at least MinimumShare of all
// public holidays in it (the share of each language is printed), and German,
// French and Spanish in any case, as the program has translations for them.
// A language shipped once (it has a folder) stays shipped: its share moves
// with the years generated, and a rerun must not take a database away from
// its users (Greek: over 40% of the holidays of 2027,
// 39.7% of those of 2026–2031).

import Holidays from 'date-holidays';
import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { corrections, correctionFor } from './corrections.mjs';
import { commonNames, nameCorrections, regionNames, substituteMarks } from './names.mjs';

// date-holidays names a few countries by their formal title ("Republic of
// Mali") or an older name; these are the names people look for in a list.
const listNames = {
  BD: 'Bangladesh',
  CI: 'Côte d’Ivoire',
  GM: 'Gambia',
  GQ: 'Equatorial Guinea',
  IT: 'Italy',
  MA: 'Morocco',
  MK: 'North Macedonia',
  ML: 'Mali',
  NE: 'Niger',
  SZ: 'Eswatini',
  TG: 'Togo',
};

// In other languages the country names are those of the Unicode CLDR, as
// Intl.DisplayNames gives them. CLDR's long name of Hong Kong is its formal
// title ("Sonderverwaltungsregion Hongkong"), so its short name is taken; and
// where CLDR names the two Congos by their capitals, they get the names people
// know them by, as in the English list.
const shortNamed = new Set(['HK']);
const listNamesIn = {
  de: { CD: 'Demokratische Republik Kongo', CG: 'Republik Kongo' },
  es: { CD: 'República Democrática del Congo', CG: 'República del Congo' },
  fr: { CD: 'République démocratique du Congo', CG: 'République du Congo' },
  it: { CD: 'Repubblica Democratica del Congo', CG: 'Repubblica del Congo' },
  nl: { CD: 'Democratische Republiek Congo', CG: 'Republiek Congo' },
  pt: { CD: 'República Democrática do Congo', CG: 'República do Congo' },
  sv: { CD: 'Demokratiska republiken Kongo', CG: 'Republiken Kongo' },
};

// date-holidays' codes for the languages whose code is not ISO 639-1. Its
// Norwegian names are Bokmål, which desktops name "nb".
const isoOf = { cz: 'cs', ge: 'ka', jp: 'ja', no: 'nb' };
const holidayCodeOf = Object.fromEntries(Object.entries(isoOf).map(([code, iso]) => [iso, code]));

const MinimumShare = 0.4;
const alwaysShipped = ['de', 'es', 'fr'];

// The title of a year's data set in each language shipped ("{year}" stands for
// the year); English is Master.csv's own.
const englishCaption = 'Tavelor - Public Holidays {year}';
const captions = {
  bs: 'Tavelor – Praznici {year}',
  da: 'Tavelor – Helligdage {year}',
  de: 'Tavelor – Feiertage {year}',
  el: 'Tavelor – Επίσημες αργίες {year}',
  es: 'Tavelor – Días festivos {year}',
  fi: 'Tavelor – Yleiset vapaapäivät {year}',
  fil: 'Tavelor – Mga Pista Opisyal {year}',
  fr: 'Tavelor – Jours fériés {year}',
  hr: 'Tavelor – Praznici i blagdani {year}',
  hu: 'Tavelor – Munkaszüneti napok {year}',
  is: 'Tavelor – Lögbundnir frídagar {year}',
  it: 'Tavelor – Giorni festivi {year}',
  lb: 'Tavelor – Feierdeeg {year}',
  mk: 'Tavelor – Државни празници {year}',
  nb: 'Tavelor – Helligdager {year}',
  nl: 'Tavelor – Feestdagen {year}',
  pl: 'Tavelor – Dni wolne od pracy {year}',
  pt: 'Tavelor – Feriados {year}',
  ro: 'Tavelor – Sărbători legale {year}',
  sq: 'Tavelor – Festat zyrtare {year}',
  sr: 'Tavelor – Државни празници {year}',
  sv: 'Tavelor – Helgdagar {year}',
  vi: 'Tavelor – Ngày nghỉ lễ {year}',
};

// Regions that get no entry of their own although date-holidays lists them
// under a country: Crimea and Sevastopol are internationally recognised as
// part of Ukraine.
const regionsLeftOut = new Set(['RU-CR', 'RU-SEV']);

const datesHeader = 'Country:Text(100),Description:Text(255),Date:DateTime';
const masterHeader = 'Caption:Text(255),Year:Long,Version:Text(50)';
const dayMs = 24 * 60 * 60 * 1000;

function usage(message) {
  process.stderr.write(`${message}\nusage: node generate.mjs <first year> <last year> [output.csv]\n`);
  process.exit(2);
}

function addDays(isoDay, days) {
  const t = Date.parse(`${isoDay}T00:00:00Z`) + days * dayMs;
  return new Date(t).toISOString().slice(0, 10);
}

// The days a holiday covers, as YYYY-MM-DD in the country's own calendar.
// The date text starts with the first day even for holidays that begin on the
// evening before ("2027-03-09 00:00:00 -0600").
function daysOf(holiday) {
  const first = holiday.date.slice(0, 10);
  const length = Math.max(1, Math.round((holiday.end - holiday.start) / dayMs));
  return Array.from({ length }, (_, i) => addDays(first, i));
}

// The names date-holidays has for a holiday, by its language codes ("de",
// "de-at", "jp").
function namesOf(calendar, holiday) {
  const name = calendar.holidays[holiday.rule]?.name;
  return name && typeof name === 'object' ? name : {};
}

// How often each correction changed a holiday, to find those that no longer do.
const correctionUses = new Map(corrections.map((c) => [c, 0]));

// The days of a holiday after the corrections: none when it is left out, the
// corrected day when it is moved.
function correctedDays(code, holiday) {
  const correction = correctionFor(code, holiday.rule);
  if (!correction) return daysOf(holiday);
  correctionUses.set(correction, correctionUses.get(correction) + 1);
  return correction.date === null ? [] : [`${holiday.date.slice(0, 4)}-${correction.date}`];
}

// One calendar of date-holidays per country and region, switched from one
// language to the next. Working out a year's dates is the slow part, and the
// same in every language, so each calendar does it once per year and rule.
const calendars = new Map();
function calendarOf(code, state) {
  const key = `${code}|${state || ''}`;
  if (!calendars.has(key)) {
    const calendar = state ? new Holidays(code, state) : new Holidays(code);
    const datesOf = calendar._dateByRule.bind(calendar);
    const known = new Map();
    // Each call gets copies: naming a holiday replaces the names on the object.
    calendar._dateByRule = (year, rule) => {
      const k = `${year}|${rule}`;
      if (!known.has(k)) known.set(k, datesOf(year, rule));
      return known.get(k).map((date) => ({ ...date }));
    };
    calendars.set(key, calendar);
  }
  return calendars.get(key);
}

// The languages of a country in date-holidays, then English.
const countryLanguages = new Map();
function languagesOf(code) {
  if (!countryLanguages.has(code)) countryLanguages.set(code, [...new Holidays(code).getLanguages()]);
  return countryLanguages.get(code);
}

// Letters of no one script (the ʿ of "Laylat al-Miʿraj") are read by everyone.
const latinOrCommon = /\p{Script=Latin}|\p{Script=Common}|\p{Script=Inherited}/u;
const inLatinScript = (text) => [...text].every((c) => !/\p{L}/u.test(c) || latinOrCommon.test(c));

// The languages of a country whose holiday names date-holidays writes in
// Latin script (French in Tunisia, beside Arabic), in the country's order.
const latinLanguages = new Map();
function latinLanguagesOf(code) {
  if (!latinLanguages.has(code)) {
    const calendar = new Holidays(code);
    const names = Object.values(calendar.holidays).map((rule) => rule.name).filter((n) => n && typeof n === 'object');
    latinLanguages.set(
      code,
      languagesOf(code).filter((language) => names.every((n) => !n[language] || inLatinScript(n[language]))),
    );
  }
  return latinLanguages.get(code);
}

// The name date-holidays would have given a holiday with the languages
// `chain` and then the country's own: the first language of the chain that
// names it, and that language.
function firstNamed(names, chain) {
  const language = chain.find((l) => names[l]);
  return language ? { language, name: names[language] } : undefined;
}

// The public holidays of one country (or of one of its regions, `state`) in
// `year`, named in English (language undefined) or in the language whose
// date-holidays codes are `chain`: the country's own variant of the language
// first ("de-at" in Austria), then the language, then English, then the
// country's languages written in Latin script; date-holidays itself adds the
// country's other languages after that. Each row tells whether its name is in
// the language asked for, and which language it is in (`named`).
function publicHolidays(code, state, year, chain) {
  const calendar = calendarOf(code, state);
  calendar.setLanguages([...(chain ? chain(languagesOf(code)) : ['en']), ...latinLanguagesOf(code)]);
  const asked = calendar.getLanguages().slice(0, calendar.getLanguages().indexOf('en'));
  const rows = [];
  // A holiday of the year before may last into this one (e.g. 31 December, two days).
  for (const y of [year - 1, year]) {
    for (const holiday of calendar.getHolidays(y) || []) {
      if (holiday.type !== 'public') continue;
      const description = (holiday.name || '').trim();
      if (!description) continue;
      const names = namesOf(calendar, holiday);
      const inLanguage = asked.some((language) => names[language]);
      const named = firstNamed(names, calendar.getLanguages())?.language;
      for (const day of correctedDays(code, holiday)) {
        if (day.startsWith(`${year}-`)) rows.push({ description, day, inLanguage, names, named });
      }
    }
  }
  return rows;
}

// The chain of date-holidays codes for the ISO language `iso`, given the
// languages of a country.
function chainFor(iso) {
  const code = holidayCodeOf[iso] || iso;
  return (countryLanguages) => [...countryLanguages.filter((l) => l.startsWith(`${code}-`)), code, 'en'];
}

function csvField(text) {
  return /[",\r\n]/.test(text) || text !== text.trim() ? `"${text.replaceAll('"', '""')}"` : text;
}

function countryNamesIn(iso) {
  const codes = Object.keys(new Holidays().getCountries('en'));
  if (iso === undefined) {
    const names = new Holidays().getCountries('en');
    return Object.fromEntries(codes.map((code) => [code, listNames[code] || names[code].trim()]));
  }
  const long = new Intl.DisplayNames([iso], { type: 'region', fallback: 'none' });
  const short = new Intl.DisplayNames([iso], { type: 'region', style: 'short', fallback: 'none' });
  const renamed = listNamesIn[iso] || {};
  return Object.fromEntries(
    codes.map((code) => {
      const name = renamed[code] || (shortNamed.has(code) ? short : long).of(code);
      if (!name) throw new Error(`CLDR has no name for ${code} in ${iso}`);
      return [code, name];
    }),
  );
}

// The names of regions in a language, the first there is of:
//  - the CLDR's subdivision name in that language (English has nearly all,
//    the other languages very few). The French overseas departments are
//    countries of their own in CLDR and are named so;
//  - the name of names.mjs (exonyms that neither source has, and the few
//    slips of iso-codes);
//  - the translation of Debian's iso-codes (iso-3166-2-names.json, taken
//    from iso-codes by iso-codes-names.py), where it really translates the
//    name: not where it only drops the accents of the local name; for
//    Spanish, the Spanish name that iso-codes gives in brackets beside the
//    local one ("Catalunya [Cataluña]");
//  - date-holidays' own name of the region (in the language where it has
//    one, else in the country's), without the word for its kind ("Kanton",
//    "Département"), unless that is written in a script other than Latin and
//    the language's own, then CLDR's English name.
// A name in parentheses of its own would read as a second region
// ("Malaisie (Kuala Lumpur (territoire fédéral))") and is passed over.
// date-holidays' region IT-32 holds the holidays of South Tyrol alone, CLDR's
// "itbz" and ISO's IT-BZ.
const require = createRequire(import.meta.url);
function cldrSubdivisionNames(iso) {
  const locale = iso === 'nb' ? 'no' : iso;
  try {
    return require(`cldr-subdivisions-full/subdivisions/${locale}/${locale}.json`).subdivisions.localeDisplayNames
      .subdivisions;
  } catch {
    return {};
  }
}
const isoCodes = JSON.parse(readFileSync(new URL('./iso-3166-2-names.json', import.meta.url), 'utf8'));
const overseas = { FR: new Set(['BL', 'GF', 'GP', 'MF', 'MQ', 'RE', 'YT']) };
const cldrCodeOf = { 'IT-32': 'itbz' };
const isoCodeOf = { 'IT-32': 'IT-BZ' };
const ownScript = { el: /\p{Script=Greek}/u, mk: /\p{Script=Cyrillic}/u, sr: /\p{Script=Cyrillic}/u };
const kindOfRegion = /^(Kanton|Canton (de|du|des)|Canton d['’]|Département|Hansestadt) ?/;
const regionNameSources = {};  // by language: how many names came from where

function inOwnScript(text, iso) {
  return [...text].every((c) => !/\p{L}/u.test(c) || latinOrCommon.test(c) || ownScript[iso]?.test(c));
}

const withoutAccents = (text) => text.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase();
const accents = (text) => text.normalize('NFD').length - text.normalize('NFD').replace(/\p{M}/gu, '').length;

// iso-codes' name of a region in the language `iso`, if it really is one:
// not the local or English name with fewer accents ("Amapa" for Amapá).
function isoCodesName(iso, isoCode, others) {
  const translated = isoCodes.names[iso]?.[isoCode];
  const stripped = (o) => o && withoutAccents(o) === withoutAccents(translated) && accents(o) > accents(translated);
  if (translated) return others.some(stripped) ? undefined : translated;
  const bracketed = /\[([^\]]+)\]$/.exec(isoCodes.english[isoCode] || '');
  return iso === 'es' && isoCode.startsWith('ES-') && bracketed ? bracketed[1] : undefined;
}

function regionNameIn(iso = 'en', code, state) {
  const count = (source, name) => {
    const counts = (regionNameSources[iso] ||= {});
    counts[source] = (counts[source] || 0) + 1;
    return name.trim();
  };
  if (overseas[code]?.has(state))
    return count('CLDR', new Intl.DisplayNames([iso], { type: 'region', fallback: 'none' }).of(state));
  const usable = (name) => name && !/[()]/.test(name);
  const key = cldrCodeOf[`${code}-${state}`] || `${code}${state}`.toLowerCase();
  const cldr = cldrSubdivisionNames(iso)[key];
  if (usable(cldr)) return count('CLDR', cldr);
  const isoCode = isoCodeOf[`${code}-${state}`] || `${code}-${state}`;
  if (iso !== 'en') {
    const listed = regionNames[iso]?.[isoCode];
    if (listed) return count('names.mjs', listed);
    const own = new Holidays().getStates(code)[state];
    const translated = isoCodesName(iso, isoCode, [own, isoCodes.english[isoCode], cldrSubdivisionNames('en')[key]]);
    if (usable(translated)) return count('iso-codes', translated);
  }
  const own = new Holidays().getStates(code, holidayCodeOf[iso] || iso)[state].replace(kindOfRegion, '');
  if (iso === 'en' || inOwnScript(own, iso)) return count('date-holidays', own);
  const english = cldrSubdivisionNames('en')[key];
  return english ? count('CLDR English', english) : count('date-holidays', own);
}

// The entries of the list: every country, and every region whose public
// holidays differ from its country's in at least one of `years`, as
// { code, state } (state undefined for a country).
function listEntries(years) {
  const entries = [];
  const keys = (rows) => rows.map((r) => `${r.day}|${r.description}`).sort().join('\n');
  for (const code of Object.keys(new Holidays().getCountries('en'))) {
    entries.push({ code });
    const states = new Holidays().getStates(code) || {};
    const national = years.map((y) => keys(publicHolidays(code, undefined, y)));
    for (const state of Object.keys(states)) {
      if (regionsLeftOut.has(`${code}-${state}`)) continue;
      if (years.some((y, i) => keys(publicHolidays(code, state, y)) !== national[i])) entries.push({ code, state });
    }
  }
  return entries;
}

// How often each name correction changed a holiday, to find those that no longer do.
const nameCorrectionUses = new Map(nameCorrections.map((c) => [c, 0]));
const substituteMark = new RegExp(` \\((${Object.values(substituteMarks).join('|')})\\)$`);

// The name of a holiday of the country `code` in the table of the language
// `iso` (undefined: English), where date-holidays named it `description` in
// the language `named`: the name corrected (names.mjs), a common holiday left
// in English named in the language, and, in French, one apostrophe
// throughout, the typographic one that most of date-holidays' French names
// use. `common` tells whether the name came from the table of common names.
function holidayName(iso, code, description, named) {
  const mark = substituteMark.exec(description);
  let name = mark ? description.slice(0, mark.index) : description;
  for (const correction of nameCorrections) {
    if (correction.wrong !== name || (correction.country !== '*' && correction.country !== code)) continue;
    nameCorrectionUses.set(correction, nameCorrectionUses.get(correction) + 1);
    name = correction.right;
  }
  const common =
    iso && named === 'en' ? commonNames.find((n) => n.en === name && n[iso] && (!n.country || n.country === code)) : undefined;
  if (common) name = common[iso];
  name += mark ? mark[0] : '';
  return { name: iso === 'fr' ? frenchApostrophes(name) : name, common: Boolean(common) };
}

const frenchApostrophes = (text) => text.replaceAll("'", '’');

// How the holiday names of each language's table are written, before and
// after the choice of languages and the tables of names.mjs: rows in all,
// rows in English (a name of a language other than English that has an
// English name was in English before), rows in a script the reader of the
// language may not read.
const nameCounts = {};

// The rows of the Dates table in English (iso undefined) or in the language `iso`.
function generate(entries, years, iso) {
  const countries = countryNamesIn(iso);
  const seen = new Set();
  const rows = [];
  const counts = (nameCounts[iso || 'en'] = { rows: 0, englishBefore: 0, englishAfter: 0, otherScriptBefore: 0, otherScriptAfter: 0 });
  const readable = (text) => inOwnScript(text, iso || 'en');
  for (const { code, state } of entries) {
    let country = state ? `${countries[code]} (${regionNameIn(iso || 'en', code, state)})` : countries[code];
    if (iso === 'fr') country = frenchApostrophes(country);
    const before = [...(iso ? chainFor(iso)(languagesOf(code)) : ['en']), ...languagesOf(code)];
    for (const year of years) {
      for (const row of publicHolidays(code, state, year, iso && chainFor(iso))) {
        const { name: description, common } = holidayName(iso, code, row.description, row.named);
        const key = `${country}\u0000${description}\u0000${row.day}`;
        if (seen.has(key)) continue;
        seen.add(key);
        const { inLanguage, names } = row;
        rows.push({ country, description, day: row.day, inLanguage, names, region: Boolean(state) });
        const old = firstNamed(names, before);
        counts.rows += 1;
        if (iso && old?.language === 'en') counts.englishBefore += 1;
        if (iso && row.named === 'en' && !common) counts.englishAfter += 1;
        if (old && !readable(old.name)) counts.otherScriptBefore += 1;
        if (!readable(description)) counts.otherScriptAfter += 1;
      }
    }
  }
  const byText = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
  rows.sort((a, b) => byText(a.country, b.country) || byText(a.day, b.day) || byText(a.description, b.description));
  return rows;
}

// The program sorts its lists by the user's language, ignoring case. A region
// must come right after its country there (or after another region of it):
// true of "Country (Region)" as long as no other country's name starts with
// the country's name followed by a character that sorts before " (".
function checkRegionsFollowTheirCountry(rows, iso) {
  const collator = new Intl.Collator(iso || 'en', { sensitivity: 'accent' });
  const names = [...new Set(rows.map((r) => r.country))].sort(collator.compare);
  const countries = new Set(Object.values(countryNamesIn(iso)));
  names.forEach((name, i) => {
    if (countries.has(name)) return;
    const country = [...countries]
      .filter((c) => name.startsWith(`${c} (`))
      .reduce((longest, c) => (c.length > longest.length ? c : longest), '');
    const before = names[i - 1];
    if (before !== country && !before.startsWith(`${country} (`))
      throw new Error(`${iso || 'en'}: "${name}" does not sort right after "${country}" but after "${before}"`);
  });
}

// The share of the English table's holidays of countries (regions left aside,
// so that they do not change which languages are shipped) that date-holidays
// names in each language (counting a country's variant, "de-at", as the
// language), by ISO code.
function sharesByLanguage(rows) {
  const englishRows = rows.filter((r) => !r.region);
  const counts = {};
  for (const { names } of englishRows) {
    const languages = new Set(Object.keys(names).map((code) => code.split('-')[0]));
    for (const code of languages) {
      const iso = isoOf[code] || code;
      counts[iso] = (counts[iso] || 0) + 1;
    }
  }
  return Object.fromEntries(Object.entries(counts).map(([iso, count]) => [iso, count / englishRows.length]));
}

function writeTable(target, header, lines) {
  writeFileSync(target, `${[header, ...lines].join('\n')}\n`, 'utf8');
}

function writeDates(target, rows) {
  writeTable(target, datesHeader, rows.map((r) => [r.country, r.description, r.day].map(csvField).join(',')));
}

// One record per year: its title in the language, the year and the version.
function writeMaster(target, years, caption) {
  if (!caption) throw new Error(`${target}: no caption in this language`);
  writeTable(target, masterHeader, years.map((y) => [caption.replace('{year}', y), y, `${y}.1`].map(String).map(csvField).join(',')));
}

const percent = (share) => `${(100 * share).toFixed(1)}%`;

const [firstText, lastText, output] = process.argv.slice(2);
if (!/^\d{4}$/.test(firstText || '') || !/^\d{4}$/.test(lastText || ''))
  usage('The first and the last year must be given as four digits.');
if (Number(lastText) < Number(firstText)) usage('The last year comes before the first.');
const years = Array.from({ length: Number(lastText) - Number(firstText) + 1 }, (_, i) => Number(firstText) + i);
const here = dirname(fileURLToPath(import.meta.url));
const target = resolve(output || resolve(here, '../../holidays/Dates.csv'));
const folder = dirname(target);

const entries = listEntries(years);
const rows = generate(entries, years);
checkRegionsFollowTheirCountry(rows);
writeDates(target, rows);
writeMaster(join(folder, 'Master.csv'), years, englishCaption);
const regionCount = entries.filter((e) => e.state).length;
process.stderr.write(
  `${target}: ${rows.length} holidays of ${entries.length - regionCount} countries and ${regionCount} regions in ${years[0]}–${years.at(-1)}\n`,
);
for (const code of new Set(entries.filter((e) => e.state).map((e) => e.code)))
  process.stderr.write(`  ${code}: ${entries.filter((e) => e.code === code && e.state).map((e) => e.state).join(' ')}\n`);

const unused = [...correctionUses].filter(([, uses]) => uses === 0).map(([c]) => `${c.country} ${c.holiday} (${c.rule})`);
if (unused.length) throw new Error(`corrections that match no holiday any more:\n  ${unused.join('\n  ')}`);

const shares = sharesByLanguage(rows);
const ranked = Object.entries(shares)
  .filter(([iso]) => iso !== 'en')
  .sort(([a, x], [b, y]) => y - x || (a < b ? -1 : 1));
process.stderr.write(`Share of the ${rows.filter((r) => !r.region).length} public holidays of countries that date-holidays names in each language:\n`);
const isShipped = (iso, share) =>
  share >= MinimumShare || alwaysShipped.includes(iso) || existsSync(join(folder, iso, 'Dates.csv'));
for (const [iso, share] of ranked) {
  const shipped = isShipped(iso, share);
  process.stderr.write(`  ${iso.padEnd(4)} ${percent(share).padStart(6)}${shipped ? '  shipped' : ''}\n`);
}

for (const [iso, share] of ranked) {
  if (!isShipped(iso, share)) continue;
  const languageRows = generate(entries, years, iso);
  checkRegionsFollowTheirCountry(languageRows, iso);
  const named = languageRows.filter((r) => r.inLanguage).length;
  const languageFolder = join(folder, iso);
  mkdirSync(languageFolder, { recursive: true });
  writeDates(join(languageFolder, 'Dates.csv'), languageRows);
  writeMaster(join(languageFolder, 'Master.csv'), years, captions[iso]);
  if (!existsSync(join(languageFolder, 'Marketing.csv')))
    copyFileSync(join(folder, 'Marketing.csv'), join(languageFolder, 'Marketing.csv'));
  process.stderr.write(
    `${join(languageFolder, 'Dates.csv')}: ${languageRows.length} holidays, ${percent(named / languageRows.length)} named in ${iso}\n`,
  );
}
process.stderr.write(
  `Holiday names (rows in English, rows in a script the language's readers may not read; before → after):\n${Object.entries(nameCounts)
    .map(
      ([iso, n]) =>
        `  ${iso.padEnd(4)} ${n.rows} rows, English ${percent(n.englishBefore / n.rows)} → ${percent(n.englishAfter / n.rows)}, ` +
        `other script ${n.otherScriptBefore} → ${n.otherScriptAfter}`,
    )
    .join('\n')}\n`,
);
process.stderr.write(
  `Region names by source:\n${Object.entries(regionNameSources)
    .map(([iso, n]) => `  ${iso.padEnd(4)} ${Object.entries(n).map(([source, count]) => `${source} ${count}`).join(', ')}`)
    .join('\n')}\n`,
);

const unusedNames = [...nameCorrectionUses].filter(([, uses]) => uses === 0).map(([c]) => `${c.language} ${c.country} ${c.wrong}`);
if (unusedNames.length) throw new Error(`name corrections that match no holiday any more:\n  ${unusedNames.join('\n  ')}`);
