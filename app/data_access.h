#pragma once
// The database servers the program can log in to, set up before the first
// connection: the embedded server with the work database's stand-in procedures,
// every other server name as an SQL Server, and the demo server in the
// per-user folder when that folder is still empty.

// The servers' drivers and the stand-in procedures; quick.
void RegisterDataAccess();

// The demo server in the per-user folder, made when the folder is empty (this
// takes seconds: the program runs it while its splash is up). Answers false when
// the demo server could not be made: the message dialog says why (and standard
// error too); logging in to other servers still works then.
bool PrepareDemoServer();

// Both of the above.
bool SetUpDataAccess();
