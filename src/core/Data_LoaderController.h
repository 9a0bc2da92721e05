#pragma once
#include <string>

// The save store: everything the game remembers between runs. Three dictionaries (text, int,
// float) kept in the order keys were first added, mirrored after every write into the
// preferences entry "SaveData" as {"s":"…","i":"…","f":"…"}; each member is key&value pieces
// joined by "|".
class Data_LoaderController {
 public:
  // The stored form of the three dictionaries; members are written in this order.
  struct StoreData {
    std::string s;
    std::string i;
    std::string f;
  };

  Data_LoaderController() = delete;

  static void Init();
  // Rebuilds the dictionaries from "SaveData", writing an empty store first when the entry is
  // missing. A damaged entry is copied aside to "SaveData.damaged-N" and its good pieces load.
  static void LoadData();
  static void SaveData();

  static bool HasKey(const std::string& key);

  // Setters write the whole store. A key (or text value) holding "&" or "|" cannot be stored
  // in the format, so the call is refused with a warning and nothing changes.
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void SetBool(const std::string& key, bool value);

  // Absent keys read 0, 0, the empty text and false; GetBool is true only for exactly 1.
  static int GetInt(const std::string& key);
  static float GetFloat(const std::string& key);
  static std::string GetString(const std::string& key);
  static bool GetBool(const std::string& key);

  // Test-only: empties the three dictionaries without touching the preferences store.
  static void Reset();
};
