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
// per day. The corrections of corrections.mjs are applied to every year. Rows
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
import { copyFileSync, existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { corrections, correctionFor } from './corrections.mjs';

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

// The public holidays of one country (or of one of its regions, `state`) in
// `year`, named in English (language undefined) or in the language whose
// date-holidays codes are `chain`: the country's own variant of the language
// first ("de-at" in Austria), then the language, then English; date-holidays
// itself adds the country's languages after that. Each row tells whether its
// name is in the language asked for.
function publicHolidays(code, state, year, chain) {
  const calendar = calendarOf(code, state);
  calendar.setLanguages(chain ? chain(languagesOf(code)) : ['en']);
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
      for (const day of correctedDays(code, holiday)) {
        if (day.startsWith(`${year}-`)) rows.push({ description, day, inLanguage, names });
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

// The names of regions in a language: CLDR's subdivision names where CLDR has
// one for the region in that language (English has nearly all, the other
// languages very few), else date-holidays' own name of the region (in the
// language where it has one, else in the country's), unless that is written
// in a script other than Latin and the language's own, then CLDR's English
// name. The French overseas departments are countries of their own in CLDR
// and are named so. date-holidays' region IT-32 holds the holidays of South
// Tyrol alone, CLDR's "itbz".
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
const overseas = { FR: new Set(['BL', 'GF', 'GP', 'MF', 'MQ', 'RE', 'YT']) };
const cldrCodeOf = { 'IT-32': 'itbz' };
const ownScript = { el: /\p{Script=Greek}/u, mk: /\p{Script=Cyrillic}/u, sr: /\p{Script=Cyrillic}/u };
const regionNameSources = {};  // by language: how many names came from where

function inOwnScript(text, iso) {
  return [...text].every((c) => !/\p{L}/u.test(c) || /\p{Script=Latin}/u.test(c) || ownScript[iso]?.test(c));
}

function regionNameIn(iso = 'en', code, state) {
  const count = (source, name) => {
    const counts = (regionNameSources[iso] ||= {});
    counts[source] = (counts[source] || 0) + 1;
    return name.trim();
  };
  if (overseas[code]?.has(state))
    return count('CLDR', new Intl.DisplayNames([iso], { type: 'region', fallback: 'none' }).of(state));
  const key = cldrCodeOf[`${code}-${state}`] || `${code}${state}`.toLowerCase();
  const cldr = cldrSubdivisionNames(iso)[key];
  if (cldr) return count('CLDR', cldr);
  const own = new Holidays().getStates(code, holidayCodeOf[iso] || iso)[state];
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

// The rows of the Dates table in English (iso undefined) or in the language `iso`.
function generate(entries, years, iso) {
  const countries = countryNamesIn(iso);
  const seen = new Set();
  const rows = [];
  for (const { code, state } of entries) {
    const country = state ? `${countries[code]} (${regionNameIn(iso || 'en', code, state)})` : countries[code];
    for (const year of years) {
      for (const { description, day, inLanguage, names } of publicHolidays(code, state, year, iso && chainFor(iso))) {
        const key = `${country}\u0000${description}\u0000${day}`;
        if (seen.has(key)) continue;
        seen.add(key);
        rows.push({ country, description, day, inLanguage, names, region: Boolean(state) });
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
  `Region names by source:\n${Object.entries(regionNameSources)
    .map(([iso, n]) => `  ${iso.padEnd(4)} ${Object.entries(n).map(([source, count]) => `${source} ${count}`).join(', ')}`)
    .join('\n')}\n`,
);
