#pragma once
// The ads facade on the test network for every ad kind, online, with a rewarded video loaded.
namespace testsupport {

/// Starts it; watchToEnd decides whether the next rewarded videos are watched.
void StartTestAds(bool watchToEnd = true);
/// Takes the probe answer away again.
void StopTestAds();
/// The ads as the shipped game starts them (its AdsData and ServiceSettings, nothing stood in),
/// run until a rewarded video is loaded; false when none loads.
bool StartShippedAds();

}  // namespace testsupport
