# The regional ad stack's settings of this build: the unit ids of each list position (network Y's
# and network B's ids are texts, network M's slot numbers), the debug units and network B's
# application ids. The lists follow the fixed network order of the unit lists, position by position:
#   banner        Y B Y M Y M Y B Y M Y B M Y B Y B Y M Y
#   interstitial  Y B Y B Y M B Y M Y B Y B Y M Y B Y M Y B Y
#   rewarded      the same order as the interstitial list
# The desktop values are the house channels' units (any id fills there unless an --ads-plan says
# otherwise); a phone build supplies the networks' own on the cmake command line.
set(TESSAVEL_REGIONAL_BANNER_UNITS
  "y-banner-01;b-banner-02;y-banner-03;4104;y-banner-05;4106;y-banner-07;b-banner-08;y-banner-09;4110;y-banner-11;b-banner-12;4113;y-banner-14;b-banner-15;y-banner-16;b-banner-17;y-banner-18;4119;y-banner-20"
  CACHE STRING "The regional banner list's unit ids, in list order")
set(TESSAVEL_REGIONAL_INTERSTITIAL_UNITS
  "y-inter-01;b-inter-02;y-inter-03;b-inter-04;y-inter-05;4206;b-inter-07;y-inter-08;4209;y-inter-10;b-inter-11;y-inter-12;b-inter-13;y-inter-14;4215;y-inter-16;b-inter-17;y-inter-18;4219;y-inter-20;b-inter-21;y-inter-22"
  CACHE STRING "The regional interstitial list's unit ids, in list order")
set(TESSAVEL_REGIONAL_REWARDED_UNITS
  "y-reward-01;b-reward-02;y-reward-03;b-reward-04;y-reward-05;4306;b-reward-07;y-reward-08;4309;y-reward-10;b-reward-11;y-reward-12;b-reward-13;y-reward-14;4315;y-reward-16;b-reward-17;y-reward-18;4319;y-reward-20;b-reward-21;y-reward-22"
  CACHE STRING "The regional rewarded list's unit ids, in list order")
# Network Y's demo units (banner, interstitial, rewarded), network B's test units and application ids,
# network M's demo slots: used only with the developer switches.
set(TESSAVEL_REGIONAL_YANDEX_DEMO_UNITS "y-demo-banner;y-demo-inter;y-demo-reward"
  CACHE STRING "Network Y's demo units: banner, interstitial, rewarded")
set(TESSAVEL_REGIONAL_BIGO_TEST_UNITS "b-test-banner;b-test-inter;b-test-reward"
  CACHE STRING "Network B's test units: banner, interstitial, rewarded")
set(TESSAVEL_REGIONAL_BIGO_APP_ID "b-app" CACHE STRING "Network B's application id")
set(TESSAVEL_REGIONAL_BIGO_DEBUG_APP_ID "b-debug-app" CACHE STRING "Network B's debug application id")
set(TESSAVEL_REGIONAL_MYTARGET_DEMO_SLOTS "4900;4901;4902"
  CACHE STRING "Network M's demo slots: banner, interstitial, rewarded")
