-- Company creation script, run against the server's master database statement by statement
-- (batches end with GO lines). The program fills in the company code and the server's data folder.
CREATE DATABASE [OTELADI]
    ON PRIMARY (NAME = N'OTELADI_Data', FILENAME = N'DATADIR\OTELADI_Data.MDF')
    LOG ON (NAME = N'OTELADI_Log', FILENAME = N'DATADIR\OTELADI_Log.LDF')
GO
USE [OTELADI]
GO
