#pragma once
// The two statements run on the shared connection after login: the session's
// language and its date format (day, month, year).

// Sets the session language to Polish; an error of the statement passes to the
// caller. Without a data module nothing is run.
void SetSessionLanguage();
// Sets the date format day-month-year and reads the server's time; every error
// is dropped. The time read is not used further.
void ReadServerTime();
