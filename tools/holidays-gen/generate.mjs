#!/usr/bin/env node
// Writes the Dates table of the shipped holiday database as CSV: the public
// holidays (statutory days off) of every country that date-holidays knows, for
// one year, one row per holiday, country and day.
//
//   node generate.mjs <year> [output.csv]     (default output: ../../holidays/Dates.csv)
//
// Only holidays of type "public" are taken; observances, optional, bank and
// school holidays are left out. A holiday that lasts several days gives one row
// per day. Rows are sorted by country, date and description so that a new run
// shows up in a diff as the changes it really makes.

import Holidays from 'date-holidays';
import { writeFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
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

function publicHolidays(code, year) {
  const calendar = new Holidays(code);
  const rows = [];
  // A holiday of the year before may last into this one (e.g. 31 December, two days).
  for (const y of [year - 1, year]) {
    for (const holiday of calendar.getHolidays(y, 'en') || []) {
      if (holiday.type !== 'public') continue;
      const description = (holiday.name || '').trim();
      if (!description) continue;
      for (const day of daysOf(holiday)) {
        if (day.startsWith(`${year}-`)) rows.push({ description, day });
      }
    }
  }
  return rows;
}

function csvField(text) {
  return /[",\r\n]/.test(text) || text !== text.trim() ? `"${text.replaceAll('"', '""')}"` : text;
}

function generate(year) {
  const countries = new Holidays().getCountries('en');
  const seen = new Set();
  const rows = [];
  for (const [code, name] of Object.entries(countries)) {
    const country = listNames[code] || name.trim();
    for (const { description, day } of publicHolidays(code, year)) {
      const key = `${country}\u0000${description}\u0000${day}`;
      if (seen.has(key)) continue;
      seen.add(key);
      rows.push({ country, description, day });
    }
  }
  const byText = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
  rows.sort((a, b) => byText(a.country, b.country) || byText(a.day, b.day) || byText(a.description, b.description));
  return rows;
}

const [yearText, output] = process.argv.slice(2);
if (!/^\d{4}$/.test(yearText || '')) usage('The year must be given as four digits.');
const year = Number(yearText);
const here = dirname(fileURLToPath(import.meta.url));
const target = resolve(output || resolve(here, '../../holidays/Dates.csv'));

const rows = generate(year);
const lines = [header, ...rows.map((r) => [r.country, r.description, r.day].map(csvField).join(','))];
writeFileSync(target, `${lines.join('\n')}\n`, 'utf8');
const countryCount = new Set(rows.map((r) => r.country)).size;
process.stderr.write(`${target}: ${rows.length} holidays of ${countryCount} countries in ${year}\n`);
