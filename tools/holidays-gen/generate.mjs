#!/usr/bin/env node
// Writes the Dates table of the shipped holiday databases as CSV: the public
// holidays (statutory days off) of every country that date-holidays knows, for
// one year, one row per holiday, country and day. The English table goes to
// output.csv; the table of each other language shipped goes to
// <folder of output.csv>/<language>/Dates.csv, beside a copy of Master.csv (and
// of Marketing.csv while that language has no translation of its own).
//
//   node generate.mjs <year> [output.csv]     (default output: ../../holidays/Dates.csv)
//
// Only holidays of type "public" are taken; observances, optional, bank and
// school holidays are left out. A holiday that lasts several days gives one row
// per day. Rows are sorted by country, date and description so that a new run
// shows up in a diff as the changes it really makes.
//
// A language is shipped when date-holidays names at least MinimumShare of all
// public holidays in it (the share of each language is printed), and German,
// French and Spanish in any case, as the program has translations for them.

import Holidays from 'date-holidays';
import { copyFileSync, existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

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

const header = 'Country:Text(100),Description:Text(255),Date:DateTime';
const dayMs = 24 * 60 * 60 * 1000;

function usage(message) {
  process.stderr.write(`${message}\nusage: node generate.mjs <year> [output.csv]\n`);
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

// The public holidays of one country in `year`, named in English (language
// undefined) or in the language whose date-holidays codes are `chain`: the
// country's own variant of the language first ("de-at" in Austria), then the
// language, then English; date-holidays itself adds the country's languages
// after that. Each row tells whether its name is in the language asked for.
function publicHolidays(code, year, chain) {
  const calendar = chain ? new Holidays(code, { languages: chain(new Holidays(code).getLanguages()) }) : new Holidays(code);
  const asked = calendar.getLanguages().slice(0, calendar.getLanguages().indexOf('en'));
  const rows = [];
  // A holiday of the year before may last into this one (e.g. 31 December, two days).
  for (const y of [year - 1, year]) {
    for (const holiday of (chain ? calendar.getHolidays(y) : calendar.getHolidays(y, 'en')) || []) {
      if (holiday.type !== 'public') continue;
      const description = (holiday.name || '').trim();
      if (!description) continue;
      const names = namesOf(calendar, holiday);
      const inLanguage = asked.some((language) => names[language]);
      for (const day of daysOf(holiday)) {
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

// The rows of the Dates table in English (iso undefined) or in the language `iso`.
function generate(year, iso) {
  const countries = countryNamesIn(iso);
  const seen = new Set();
  const rows = [];
  for (const [code, country] of Object.entries(countries)) {
    for (const { description, day, inLanguage, names } of publicHolidays(code, year, iso && chainFor(iso))) {
      const key = `${country}\u0000${description}\u0000${day}`;
      if (seen.has(key)) continue;
      seen.add(key);
      rows.push({ country, description, day, inLanguage, names });
    }
  }
  const byText = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
  rows.sort((a, b) => byText(a.country, b.country) || byText(a.day, b.day) || byText(a.description, b.description));
  return rows;
}

// The share of the English table's holidays that date-holidays names in each
// language (counting a country's variant, "de-at", as the language), by ISO code.
function sharesByLanguage(englishRows) {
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

function writeTable(target, rows) {
  const lines = [header, ...rows.map((r) => [r.country, r.description, r.day].map(csvField).join(','))];
  writeFileSync(target, `${lines.join('\n')}\n`, 'utf8');
}

const percent = (share) => `${(100 * share).toFixed(1)}%`;

const [yearText, output] = process.argv.slice(2);
if (!/^\d{4}$/.test(yearText || '')) usage('The year must be given as four digits.');
const year = Number(yearText);
const here = dirname(fileURLToPath(import.meta.url));
const target = resolve(output || resolve(here, '../../holidays/Dates.csv'));

const rows = generate(year);
writeTable(target, rows);
const countryCount = new Set(rows.map((r) => r.country)).size;
process.stderr.write(`${target}: ${rows.length} holidays of ${countryCount} countries in ${year}\n`);

const shares = sharesByLanguage(rows);
const ranked = Object.entries(shares)
  .filter(([iso]) => iso !== 'en')
  .sort(([a, x], [b, y]) => y - x || (a < b ? -1 : 1));
process.stderr.write(`Share of the ${rows.length} public holidays that date-holidays names in each language:\n`);
for (const [iso, share] of ranked) {
  const shipped = share >= MinimumShare || alwaysShipped.includes(iso);
  process.stderr.write(`  ${iso.padEnd(4)} ${percent(share).padStart(6)}${shipped ? '  shipped' : ''}\n`);
}

const folder = dirname(target);
for (const [iso, share] of ranked) {
  if (share < MinimumShare && !alwaysShipped.includes(iso)) continue;
  const languageRows = generate(year, iso);
  const named = languageRows.filter((r) => r.inLanguage).length;
  const languageFolder = join(folder, iso);
  mkdirSync(languageFolder, { recursive: true });
  writeTable(join(languageFolder, 'Dates.csv'), languageRows);
  copyFileSync(join(folder, 'Master.csv'), join(languageFolder, 'Master.csv'));
  if (!existsSync(join(languageFolder, 'Marketing.csv')))
    copyFileSync(join(folder, 'Marketing.csv'), join(languageFolder, 'Marketing.csv'));
  process.stderr.write(
    `${join(languageFolder, 'Dates.csv')}: ${languageRows.length} holidays, ${percent(named / languageRows.length)} named in ${iso}\n`,
  );
}
