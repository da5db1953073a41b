#pragma once
#include <string>

// File handling of the save folder. Nothing here ever deletes a player's file.
namespace plat::store {

// Makes the folder (and its parents) if it is missing; a folder made here is private (0700).
bool EnsureFolder(const std::string& folder);

// Creates an empty file only the user can read (0600) unless one exists; SQLite gives its WAL
// and shared-memory files the mode of the database file.
bool EnsurePrivateFile(const std::string& path);

// Makes a rename of a file in the folder of path durable.
void SyncFolderOf(const std::string& path);

// The name a file that can no longer be used is kept under: the UTC time in it, and no file
// has it yet, unless an earlier keeping aside was cut short after moving the companions, in
// which case it is that earlier name, so that the kept copy is never split over two names.
std::string AsideName(const std::string& path);

// Moves path to aside, its "-wal" and "-shm" companions first so that a fresh database never
// meets the old WAL. False (with everything left where it was) on failure.
bool KeepAside(const std::string& path, const std::string& aside);

// Removes a database file the store made itself and that holds none of the player's values,
// with its companions.
void RemoveOwn(const std::string& path);

}  // namespace plat::store
