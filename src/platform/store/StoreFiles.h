#pragma once
#include <string>

// File handling of the save folder. Nothing here ever deletes a player's file.
namespace plat::store {

// Makes the folder (and its parents) if it is missing; a folder made here is private (0700).
bool EnsureFolder(const std::string& folder);

// Creates an empty file only the user can read (0600) unless one exists; SQLite gives its WAL
// and shared-memory files the mode of the database file.
bool EnsurePrivateFile(const std::string& path);

// Moves a file that can no longer be used out of the way under a name with the UTC time in it,
// taking its "-wal" and "-shm" companions along so the kept copy stays a consistent whole.
// Returns the new path, or an empty string (with everything left where it was) on failure.
std::string KeepAside(const std::string& path);

}  // namespace plat::store
